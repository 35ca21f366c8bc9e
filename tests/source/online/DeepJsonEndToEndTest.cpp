// The whole game against JSON nested far deeper than any the game reads,
// each at a depth that once ended the program on the stack's limit: the
// social network's "me" reply, a configuration's feed variant actions and a
// boost activation's winner as the player logs in and the hub fills, and an
// online cache file planted before the start. A reply is refused as a bad
// answer, the file is kept aside with its log line, and the game goes on.
//
// And a configuration just within the bound, 500 to 512 deep, its deepest
// part a feed variant's actions (which the cache's file keeps some levels
// deeper): the game takes it, and its next start reads its cache file back
// whole, the earnings waiting in it included.
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/cache/TurboCache.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/source/online/LocalServersFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

using namespace Nuzo;

namespace {

// An object nested `depth` deep: {"a":{"a":...1...}}.
std::string DeepObject(size_t depth) {
    std::string text;
    text.reserve(depth * 6 + 1);
    for (size_t level = 0; level < depth; ++level) text += "{\"a\":";
    text += '1';
    text.append(depth, '}');
    return text;
}

// An array nested `depth` deep: [[[...]]].
std::string DeepArray(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A saved online cache whose feed group "deep" has a variant with actions
// nested `depth` deep.
std::string CacheWithDeepActions(size_t depth) {
    ZrTest::TempDir scratch;
    LoadedTurboCache fresh = LoadTurboCache(scratch / "none");
    TurboCache& cache = *fresh.cache;
    auto variant = std::make_shared<FeedVariant>();
    variant->mActions = Json{{"a", "@deep@"}};
    auto group = std::make_shared<FeedGroup>();
    group->mId = "deep";
    group->mVariants.push_back(variant);
    cache.mFeeds["deep"] = group;
    SaveTurboCache(cache, scratch / "cache");
    std::string text = scratch.ReadFile("cache");
    const std::string mark = "\"@deep@\"";
    text.replace(text.find(mark), mark.size(), DeepObject(depth - 1));
    return text;
}

bool FileKeptAside(const std::string& home, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(home))
        if (entry.path().filename().string().rfind(name + ".unreadable-", 0) == 0) return true;
    return false;
}

class DeepJsonEndToEndTest : public ZrTest::LocalServersFixture {
protected:
    TurboCache& Cache(ZorORAre& app) { return dynamic_cast<FacebookImpl&>(*app.mFacebookInterface).Cache(); }
    bool Received(const std::string& key) {
        for (const ZrFake::LoggedRequest& request : mServer.Requests())
            if (request.path == key || "action=" + request.Field("action") == key) return true;
        return false;
    }
};

struct DeepCase {
    const char* name;
    // The route whose reply is deep, or empty for the planted cache file.
    const char* route;
    std::function<std::string()> body;
    // What the game shows of the refused reply or file.
    std::function<void(TurboCache&, const std::string& home)> check;
};

const DeepCase kCases[] = {
    {"MeReply", "/me", [] { return DeepArray(200000); },
     [](TurboCache&, const std::string&) {
         EXPECT_FALSE(ZorORAre::GetConnectionManager()->IsLoggedIn()) << "a reply that names no user logs no one in";
     }},
    {"ConfigurationFeedActions", "action=get_configuration",
     [] {
         return R"({"result":"success","feeds":[{"deep":{"name":"x","actions":)" + DeepObject(60000) + "}}]}";
     },
     [](TurboCache& cache, const std::string&) {
         EXPECT_EQ(cache.mFeeds.count("deep"), 0u);
     }},
    {"BoostActivationWinner", "action=activate_boosts",
     [] { return R"({"result":"success","winner":)" + DeepObject(100000) + "}"; },
     [](TurboCache& cache, const std::string&) {
         EXPECT_LT(cache.mVevarezWinner.value_or("").size(), 100u);
     }},
    {"PlantedCacheFile", "", [] { return CacheWithDeepActions(60000); },
     [](TurboCache& cache, const std::string& home) {
         EXPECT_TRUE(FileKeptAside(home, "turbo_cache"));
         EXPECT_EQ(cache.mFeeds.count("deep"), 0u);
     }},
};

// A case is named by its name alone in the test list.
void PrintTo(const DeepCase& c, std::ostream* out) { *out << c.name; }

class DeepJsonCaseTest : public DeepJsonEndToEndTest, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepJsonCaseTest, IsRefusedAndTheGameGoesOn) {
    const DeepCase& c = GetParam();
    const std::string route = c.route;
    if (route.empty()) {
        std::ofstream(mHome / "turbo_cache", std::ios::binary) << c.body();
    } else {
        mServer.Script(route, ZrFake::JsonReply(200, c.body()));
    }
    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app)) << "the menu comes";
    ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    ASSERT_TRUE(AllowLogIn());
    if (route.empty()) {
        ASSERT_TRUE(FramesUntil([&] { return Received("action=get_products"); }));
    } else {
        // A refused reply ends the login, or logs the player out.
        ASSERT_TRUE(FramesUntil([&] {
            return Received(route) && connection.GetFacebookState() == FACEBOOK_LOGGED_OUT;
        }));
    }
    c.check(Cache(app), mHome.Path());
}

INSTANTIATE_TEST_SUITE_P(DeepJson, DeepJsonCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

// A configuration reply `depth` deep whose deepest part is a feed variant's
// actions: {"result":"success","feeds":[{"deep":{"actions":{...}}}]}.
std::string ConfigurationReaching(size_t depth) {
    return R"({"result":"success","feeds":[{"deep":{"name":"x","actions":)" + DeepObject(depth - 4) + "}}]}";
}

class DeepReplyStoredTest : public DeepJsonEndToEndTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(DeepReplyStoredTest, IsReadBackWholeWithTheEarningsAtTheNextStart) {
    const size_t depth = GetParam();
    const std::string reply = ConfigurationReaching(depth);
    ASSERT_EQ(JsonLengthWithinDepth(reply, depth), reply.size());
    ASSERT_LT(JsonLengthWithinDepth(reply, depth - 1), reply.size()) << "the reply is exactly " << depth << " deep";
    // Earnings of games played offline wait in the cache for their report.
    {
        LoadedTurboCache planted = LoadTurboCache(mHome / "none");
        planted.cache->mCoinsEarnedLocal = 321;
        planted.cache->mXpEarnedLocal = 65432;
        planted.cache->mReportId = "00c0ffee00c0ffee";
        ASSERT_TRUE(SaveTurboCache(*planted.cache, mHome / "turbo_cache"));
    }
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, reply));
    // The report stays unanswered, so the earnings are still waiting when
    // the game ends.
    ZrFake::Reply unanswered;
    unanswered.neverAnswer = true;
    mServer.Script("action=report_score", unanswered);

    ZorORAre& app = Launched();
    ASSERT_TRUE(RunUntilLoaded(app));
    ASSERT_TRUE(AllowLogIn());
    ASSERT_TRUE(FramesUntil([&] { return Cache(app).mFeeds.count("deep") == 1; })) << "the reply is taken";
    // The game ends (and saves), and starts again.
    Nuzo::AppExit();
    mLaunched = false;
    Nuzo::ResetRenderer();
    ZorORAre& next = Launched();
    ASSERT_TRUE(RunUntilLoaded(next));
    EXPECT_FALSE(FileKeptAside(mHome.Path(), "turbo_cache"));
    TurboCache& cache = Cache(next);
    EXPECT_EQ(cache.mCoinsEarnedLocal, 321);
    EXPECT_EQ(cache.mXpEarnedLocal, 65432);
    EXPECT_EQ(cache.mReportId, "00c0ffee00c0ffee");
    std::shared_ptr<FeedVariant> variant = cache.getNextFeedVariantById("deep");
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->mActions, ParseJson(DeepObject(depth - 4)).value_or(Json()));
}

INSTANTIATE_TEST_SUITE_P(DeepJson, DeepReplyStoredTest, ::testing::Range<size_t>(500, 513));

} // namespace
