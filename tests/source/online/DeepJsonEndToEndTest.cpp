// The whole game against JSON nested far deeper than any the game reads,
// each at a depth that once ended the program on the stack's limit: the
// social network's "me" reply, a configuration's feed variant actions and a
// boost activation's winner as the player logs in and the hub fills, and an
// online cache file planted before the start. A reply is refused as a bad
// answer, the file is kept aside with its log line, and the game goes on.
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
    Frame();
    connection.Login(false);
    ASSERT_FALSE(mOpened.empty());
    const std::string callback = AllowLoginPage(mOpened.back());
    ASSERT_FALSE(callback.empty());
    ::NuzoAppBridge_HandleOpenURLRequest(callback.c_str());
    const std::string awaited = route.empty() ? "action=get_products" : route;
    ASSERT_TRUE(FramesUntil([&] { return Received(awaited); }));
    // The reply comes in and is read within these frames.
    FramesUntil([] { return false; }, std::chrono::seconds(3));
    c.check(Cache(app), mHome.Path());
}

INSTANTIATE_TEST_SUITE_P(DeepJson, DeepJsonCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeepCase>& info) { return info.param.name; });

} // namespace
