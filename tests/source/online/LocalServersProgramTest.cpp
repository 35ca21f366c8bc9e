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

#include <ctime>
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

// The server's ledger of score reports: each report's coins, experience and
// star medals are credited to the player once per report id, whatever other
// reports came between (another device's), also after the program has been
// restarted on its state file; a report sent again adds only what it carries
// beyond what its id has credited. An id not seen for two years is
// forgotten, one seen within them is kept.
TEST_F(LocalServersProgramTest, CreditsEachReportIdOnceWhateverCameBetweenAndKeepsItsLedgerOverARestart) {
    const std::string token = "EAAlocal+1001/medals";
    const int64_t day = 24 * 3600, now = static_cast<int64_t>(std::time(nullptr));
    const Nuzo::Json planted = {{"tokens", {{token, 1001}}},
                                {"players", {{{"uid", 1001}, {"coins", 0},
                                              {"reports", {{{"id", "forgotten"}, {"lastSeen", now - 731 * day}},
                                                           {{"id", "remembered"}, {"coins", 5}, {"xp", 100}, {"lastSeen", now - 700 * day}}}}}}}};
    mLogDir.WriteFile("world.json", planted.dump());
    auto actions = [&token](const std::string& base) {
        return base + "/lmx/mobile/?user_id=1001&oauth_token=" + Nuzo::PercentEncode(token) + "&action=";
    };
    struct Ledger {
        int64_t coins;
        uint64_t xp;
        std::vector<int> medals;   // the counts of medals 1 and 2
        bool operator==(const Ledger&) const = default;
    };
    auto ledger = [&](const std::string& action) {
        Ledger now{-1, 0, {}};
        if (std::optional<Nuzo::Json> coins = Nuzo::ParseJson(Get(action + "get_coins")))
            now.coins = Nuzo::JsonInt64(Nuzo::JsonMember(*coins, "coins"), -1);
        if (std::optional<Nuzo::Json> book = Nuzo::ParseJson(Get(action + "get_scrapbook"))) {
            now.xp = Nuzo::JsonUInt64(Nuzo::JsonPath(*book, "scrapbook.xp"));
            Nuzo::JsonForEachObject(*book, "scrapbook.achievements", [&](const Nuzo::Json& medal) {
                now.medals.push_back(Nuzo::JsonInt(Nuzo::JsonMember(medal, "user_data")));
            });
        }
        return now;
    };
    struct Report {
        const char* name;
        const char* id;
        int coins;
        const char* medals;
        Ledger after;
        int high;   // the answer's "high_score": the first sending's for a report sent again
    };
    // Each report's experience is its score, 100.
    const Report reports[] = {
        {"a report with a medal of each", "r1", 800, "1:1,2:1", {800, 100, {1, 1}}, 1},
        {"the same report sent again", "r1", 800, "1:1,2:1", {800, 100, {1, 1}}, 1},
        {"another device's report", "r2", 40, "1:0,2:3", {840, 200, {1, 4}}, 0},
        {"the first sent again after it", "r1", 800, "1:1,2:1", {840, 200, {1, 4}}, 1},
        {"sent again with a game played since", "r1", 830, "1:2,2:1", {870, 200, {2, 4}}, 1},
        {"no medal of the server's, no count, a negative count", "r3", 0, "9:5,x:1,1:-3,2", {870, 300, {2, 4}}, 0},
        {"an id remembered from the state file", "remembered", 5, "", {870, 300, {2, 4}}, 0},
        {"an id the state file had forgotten", "forgotten", 7, "", {877, 400, {2, 4}}, 0},
    };
    std::string base = Start();
    ASSERT_FALSE(base.empty());
    const std::string action = actions(base);
    EXPECT_EQ(ledger(action), (Ledger{0, 0, {0, 0}}));
    for (const Report& report : reports) {
        SCOPED_TRACE(report.name);
        const std::string coins = std::to_string(report.coins);
        const std::string checksum = Nuzo::ScoreChecksum("100", coins, ZR_SCORE_CHECKSUM_SECRET, "", 1001);
        std::optional<Nuzo::Json> scored =
            Nuzo::ParseJson(Get(action + "report_score&new_score=100&coins=" + coins + "&checksum=" + checksum +
                                "&xp=0&medals=" + Nuzo::PercentEncode(report.medals) + "&report_id=" + report.id));
        ASSERT_TRUE(scored.has_value());
        EXPECT_EQ(Nuzo::JsonText(Nuzo::JsonMember(*scored, "result")), "success");
        EXPECT_EQ(ledger(action), report.after);
        EXPECT_EQ(Nuzo::JsonInt(Nuzo::JsonMember(*scored, "high_score")), report.high);
    }
    ASSERT_EQ(Stop(), 0);
    base = Start();
    ASSERT_FALSE(base.empty());
    for (const char* id : {"r1", "r2"}) {
        SCOPED_TRACE(id);
        const std::string checksum = Nuzo::ScoreChecksum("100", "800", ZR_SCORE_CHECKSUM_SECRET, "", 1001);
        ASSERT_TRUE(Nuzo::ParseJson(Get(actions(base) + "report_score&new_score=100&coins=800&checksum=" + checksum +
                                        "&xp=0&report_id=" + id)));
    }
    EXPECT_EQ(ledger(actions(base)), (Ledger{877 + 760, 400, {2, 4}}))
        << "after a restart r1 is known and r2 is credited only beyond its 40 coins";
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
