// The developer program serving the local game server and social network:
// it starts on a free port, answers the protocol, keeps its state, serves
// the maker's pages that a developer build's addresses name, and ends with
// the test (it is killed when its test process goes away).
#include "tests/source/online/OnlineTestSupport.h"

#include "NetText/NetText.h"
#include "source/interface/MakerAddresses.h"
#include "source/online/OnlineBuildConfig.h"
#include "source/online/json/JsonRead.h"
#include "source/online/ops/ScoreChecksum.h"
#include "tests/source/online/FakeServersProcess.h"
#include "tests/support/SaveFailureCheck.h"

#include <regex>

namespace {

class LocalServersProgramTest : public ZrTest::LoggedOnlineTest {
protected:
    void TearDown() override {
        mProgram.Stop();
        LoggedOnlineTest::TearDown();
    }

    // Starts the program; the base URL it prints, or empty.
    std::string Start() { return mProgram.Start(mLogDir / "world.json"); }
    int Stop() { return mProgram.Stop(); }
    // A GET through the game's own transport; the reply body.
    std::string Get(const std::string& url) {
        std::string body;
        bool done = false;
        Nuzo::HttpRequest request;
        request.url = url;
        request.timeout = ZrTest::kHangLimit;
        mTransport.Start(request, [&](const Nuzo::HttpResult& r) {
            body = r.body;
            done = true;
        });
        PumpUntil([&] { return done; });
        return body;
    }

    ZrTest::FakeServersProcess mProgram{ZR_FAKE_SERVERS_PROGRAM};
};

TEST_F(LocalServersProgramTest, ServesLoginAndGameActionsAndKeepsItsWorld) {
    std::string base = Start();
    ASSERT_FALSE(base.empty());
    std::string page = Get(base + "/dialog/oauth?client_id=1&redirect_uri=" + Nuzo::PercentEncode("fb1://authorize"));
    std::smatch match;
    ASSERT_TRUE(std::regex_search(page, match, std::regex("access_token=([^&\"]+)")));
    std::string token = *Nuzo::PercentDecode(match[1]);

    std::optional<Nuzo::Json> me = Nuzo::ParseJson(Get(base + "/me?access_token=" + Nuzo::PercentEncode(token)));
    ASSERT_TRUE(me.has_value());
    EXPECT_EQ(Nuzo::JsonText(Nuzo::JsonMember(*me, "id")), "1001");

    const std::string action = base + "/lmx/mobile/?api=graph&user_id=1001&oauth_token=" + Nuzo::PercentEncode(token) +
                               "&expires=0&client_version=1&action=";
    std::optional<Nuzo::Json> coins = Nuzo::ParseJson(Get(action + "get_coins"));
    ASSERT_TRUE(coins.has_value());
    EXPECT_EQ(Nuzo::JsonInt(Nuzo::JsonMember(*coins, "coins")), 500);

    // A score report is answered with the player's experience after it
    // (the score counts as experience too) and the rare-gem delays the
    // configuration gives: the client takes both from every answer.
    const std::string checksum = Nuzo::ScoreChecksum("1200", "0", ZR_SCORE_CHECKSUM_SECRET, "", 1001);
    std::optional<Nuzo::Json> scored =
        Nuzo::ParseJson(Get(action + "report_score&new_score=1200&coins=0&checksum=" + checksum + "&xp=300"));
    std::optional<Nuzo::Json> config = Nuzo::ParseJson(Get(action + "get_configuration"));
    ASSERT_TRUE(scored.has_value() && config.has_value());
    EXPECT_EQ(Nuzo::JsonText(Nuzo::JsonMember(*scored, "result")), "success");
    EXPECT_EQ(Nuzo::JsonUInt64(Nuzo::JsonMember(*scored, "xp")), 1500u);
    const Nuzo::Json* delays = Nuzo::JsonMember(*scored, "rare_gem_delays");
    ASSERT_TRUE(Nuzo::JsonIsObject(delays));
    EXPECT_GT(Nuzo::JsonInt(Nuzo::JsonMember(*delays, "max")), Nuzo::JsonInt(Nuzo::JsonMember(*delays, "min")));
    EXPECT_EQ(*delays, *Nuzo::JsonMember(*config, "rare_gem_delays"));

    std::optional<Nuzo::Json> refused = Nuzo::ParseJson(Get(base + "/lmx/mobile/?action=get_coins&oauth_token=nope"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(Nuzo::JsonText(Nuzo::JsonMember(*refused, "reason")), "invalid session key");

    int status = Stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The token issued survives in the state file for the next run.
    std::string state = mLogDir.ReadFile("world.json");
    EXPECT_NE(state.find("1001"), std::string::npos);
    EXPECT_NE(state.find("\"tokens\""), std::string::npos);
}

// The star medals each score report carries (earned since the last report)
// are counted to the player, and the scrapbook answers the counts, also
// after the program has been restarted on its state file. A report sent
// again under its id adds only what it carries beyond the first sending.
TEST_F(LocalServersProgramTest, CountsTheReportedMedalsAndKeepsThemOverARestart) {
    const std::string token = "EAAlocal+1001/medals";
    mLogDir.WriteFile("world.json", R"({"tokens":{")" + token + R"(":1001}})");
    auto actions = [&token](const std::string& base) {
        return base + "/lmx/mobile/?user_id=1001&oauth_token=" + Nuzo::PercentEncode(token) + "&action=";
    };
    // The counts of medals 1 and 2 the scrapbook answers.
    auto medalCounts = [&](const std::string& action) {
        std::vector<int> counts;
        if (std::optional<Nuzo::Json> book = Nuzo::ParseJson(Get(action + "get_scrapbook")))
            Nuzo::JsonForEachObject(*book, "scrapbook.achievements", [&](const Nuzo::Json& medal) {
                counts.push_back(Nuzo::JsonInt(Nuzo::JsonMember(medal, "user_data")));
            });
        return counts;
    };
    std::string base = Start();
    ASSERT_FALSE(base.empty());
    const std::string action = actions(base);
    EXPECT_EQ(medalCounts(action), (std::vector<int>{0, 0}));
    struct Report {
        const char* name;
        const char* id;
        const char* medals;
        std::vector<int> counts;  // after it
    };
    const Report reports[] = {
        {"a report with a medal of each", "r1", "1:1,2:1", {1, 1}},
        {"the same report sent again", "r1", "1:1,2:1", {1, 1}},
        {"sent again with a game played since", "r1", "1:2,2:1", {2, 1}},
        {"the next report", "r2", "1:0,2:3", {2, 4}},
        {"no medal of the server's, no count, a negative count", "r3", "9:5,x:1,1:-3,2", {2, 4}},
    };
    const std::string checksum = Nuzo::ScoreChecksum("100", "0", ZR_SCORE_CHECKSUM_SECRET, "", 1001);
    for (const Report& report : reports) {
        SCOPED_TRACE(report.name);
        std::optional<Nuzo::Json> scored =
            Nuzo::ParseJson(Get(action + "report_score&new_score=100&coins=0&checksum=" + checksum + "&xp=0&medals=" +
                                Nuzo::PercentEncode(report.medals) + "&report_id=" + report.id));
        ASSERT_TRUE(scored.has_value());
        EXPECT_EQ(Nuzo::JsonText(Nuzo::JsonMember(*scored, "result")), "success");
        EXPECT_EQ(medalCounts(action), report.counts);
    }
    ASSERT_EQ(Stop(), 0);
    base = Start();
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(medalCounts(actions(base)), (std::vector<int>{2, 4})) << "the counts outlive the program";
}

// One world a port: a second copy on a port the first listens on ends at
// once with the reason, and the first keeps the port. Once the first has
// ended, its port is free for the next at once, though its connections
// wait out their time.
TEST_F(LocalServersProgramTest, ASecondCopyOnAPortInUseIsRefused) {
    const std::string base = Start();
    ASSERT_FALSE(base.empty());
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    EXPECT_NE(Get(base + "/support"), "");
    ZrTest::FakeServersProcess second{ZR_FAKE_SERVERS_PROGRAM};
    {
        ZrTest::ErrorCapture errors; // the second copy's standard error is this process's
        EXPECT_EQ(second.Start(mLogDir / "second.json", port), "");
        const int refused = second.Stop();
        EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1) << refused;
        EXPECT_EQ(errors.Text(), "zororare-fake-servers: cannot listen on 127.0.0.1:" + std::to_string(port) +
                                     ": Address already in use\n");
    }
    EXPECT_NE(Get(base + "/support"), "") << "the first copy still answers";

    ASSERT_EQ(Stop(), 0);
    EXPECT_EQ(second.Start(mLogDir / "second.json", port), base);
}

// A developer build's support and store addresses are pages of this
// program (on its usual port); the test asks its own instance for the same
// paths.
TEST_F(LocalServersProgramTest, ServesThePagesTheDefaultMakerAddressesName) {
    const std::string local = "http://127.0.0.1:8787/";
    for (const std::string address : {Nuzo::kSupportAddress, Nuzo::kStorePageAddress})
        if (address.rfind(local, 0) != 0) GTEST_SKIP() << "a build configured with its own addresses: " << address;
    std::string base = Start();
    ASSERT_FALSE(base.empty());
    for (const std::string address : {Nuzo::kSupportAddress, Nuzo::kStorePageAddress}) {
        SCOPED_TRACE(address);
        const std::string page = Get(base + "/" + address.substr(local.size()));
        EXPECT_NE(page.find("<h1>ZorORAre"), std::string::npos) << page;
    }
}

} // namespace
