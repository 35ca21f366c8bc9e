// The online cache within its bounds: what a file past the size a start
// reads leaves out when it is written, what is kept of a file too large (or
// too costly for the memory left) when it is read, and a save that finds no
// memory. The player's earnings, held reports and purchases survive all of
// it; friends and their pictures come again from the servers. A file the
// memory cannot read even in part stays for the next start.
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheFile.h"
#include "source/online/cache/TurboCacheReader.h"
#include "tests/support/FreshRunLimits.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Nuzo;

namespace {

constexpr int64_t kPlayer = 1001;
constexpr int64_t kPal = 2002;

// The player with a picture, earnings, a report held for another account,
// a purchase awaiting validation and a boost bought; one friend with a
// picture of pictureBytes.
std::unique_ptr<TurboCache> PlayerWithAFriend(size_t pictureBytes) {
    auto cache = std::make_unique<TurboCache>();
    TurboCache& c = *cache;
    c.loginWithUserId(kPlayer);
    c.mLocalUser->mImageData = std::string(100, 'p');
    c.mLocalUser->mPicSquare = c.mLocalUser->mImageSource = "https://pics/me";
    auto pal = std::make_shared<User>();
    pal->mUID = kPal;
    pal->mName = "Pal";
    pal->mImageData = std::string(pictureBytes, 'f');
    pal->mPicSquare = pal->mImageSource = "https://pics/pal";
    c.mUsers[kPal] = pal;
    c.mCoinsEarnedLocal = 800;
    c.mXpEarnedLocal = 132100;
    c.mReportId = "report-1";
    c.mReportUid = kPlayer;
    TurboCache::HeldReport held;
    held.reportId = "report-0";
    held.coins = 40;
    held.xp = 500;
    c.mHeldReports.emplace(7, held);
    c.mSavedTransactions = {Transaction::initWithParameter(kPlayer, "receipt", "order-1")};
    c.setBoostList({"Mystery"});
    c.mBoosts[0]->mChargesPurchasedLocal = 2;
    return cache;
}

// What must come back from any form of the file.
void ExpectThePlayersOwn(const TurboCache& c) {
    EXPECT_EQ(c.mLocalUser->mUID, kPlayer);
    EXPECT_EQ(c.mUsers.at(kPlayer), c.mLocalUser);
    EXPECT_EQ(c.mCoinsEarnedLocal, 800);
    EXPECT_EQ(c.mXpEarnedLocal, 132100);
    EXPECT_EQ(c.mReportId, "report-1");
    EXPECT_EQ(c.mReportUid, kPlayer);
    ASSERT_EQ(c.mHeldReports.count(7), 1u);
    EXPECT_EQ(c.mHeldReports.find(7)->second.coins, 40);
    ASSERT_EQ(c.mSavedTransactions.size(), 1u);
    EXPECT_EQ(c.mSavedTransactions[0]->mOrderID, "order-1");
    ASSERT_EQ(c.mBoosts.size(), 1u);
    EXPECT_EQ(c.mBoosts[0]->mChargesPurchasedLocal, 2);
}

// Each limit just below the last form written gives the next form.
TEST(TurboCacheBounds, AFilePastTheLimitLeavesOutWhatTheServersGiveAgain) {
    auto cache = PlayerWithAFriend(3000);
    std::optional<std::string> whole = TurboCacheArchiveWithin(*cache, size_t{1} << 20);
    ASSERT_TRUE(whole);
    std::optional<std::string> withoutPictures = TurboCacheArchiveWithin(*cache, whole->size() - 1);
    ASSERT_TRUE(withoutPictures);
    std::optional<std::string> playerAlone = TurboCacheArchiveWithin(*cache, withoutPictures->size() - 1);
    ASSERT_TRUE(playerAlone);
    EXPECT_FALSE(TurboCacheArchiveWithin(*cache, playerAlone->size() - 1));

    struct Form {
        const char* what;
        const std::string& bytes;
        bool pal;
        bool pictures;
    } forms[] = {{"whole", *whole, true, true},
                 {"without pictures", *withoutPictures, true, false},
                 {"the player alone", *playerAlone, false, false}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        std::unique_ptr<TurboCache> read = ReadTurboCacheBytes(form.bytes);
        ASSERT_NE(read, nullptr);
        ExpectThePlayersOwn(*read);
        EXPECT_EQ(read->getUserById(kPal) != nullptr, form.pal);
        if (form.pal) {
            EXPECT_EQ(read->getUserById(kPal)->mImageData.has_value(), form.pictures);
        }
        // A picture left out goes with its source, so it is fetched again.
        EXPECT_EQ(read->mLocalUser->mImageSource.has_value(), form.pictures);
        EXPECT_EQ(read->mLocalUser->mImageData.has_value(), form.pictures);
    }
    // The cache itself keeps what its file left out.
    EXPECT_TRUE(cache->getUserById(kPal)->mImageData.has_value());
}

TEST(TurboCacheBounds, AFilesPicturesAreReadWithinWhatTheCacheKeepsOfThem) {
    TurboCache cache;
    for (int64_t uid : {11, 12, 13}) {
        auto pal = std::make_shared<User>();
        pal->mUID = uid;
        pal->mImageData = std::string(100, 'x');
        pal->mPicSquare = pal->mImageSource = "https://pics/" + std::to_string(uid);
        cache.mUsers[uid] = pal;
    }
    // Room for two of the three.
    std::unique_ptr<TurboCache> read = DecodeTurboCache(EncodeTurboCache(cache), 250);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->pictureBytesHeld(), 200u);
    for (int64_t uid : {11, 12, 13}) {
        // One left out goes without its source, and is fetched again.
        const User& pal = *read->getUserById(uid);
        EXPECT_EQ(pal.mImageData.has_value(), pal.mImageSource.has_value()) << uid;
    }
}

// The screens list a count of what the servers offer: the first ones, in
// the servers' order.
TEST(TurboCacheBounds, ProductsAndNewsAreKeptToWhatTheScreensShow) {
    TurboCache cache;
    std::vector<int32_t> amounts;
    std::vector<std::shared_ptr<News>> news;
    for (int i = 0; i < 1000; ++i) {
        amounts.push_back(100 + i);
        news.push_back(std::make_shared<News>(News{1000 - i, "news " + std::to_string(i)}));
    }
    cache.updateCoinProductIDs(amounts);
    ASSERT_EQ(cache.mCoinProducts.size(), TurboCache::kMaxCoinProducts);
    EXPECT_EQ(cache.mCoinProducts.back()->mProductId,
              "com.quokka.dududuziz2.coins." + std::to_string(100 + TurboCache::kMaxCoinProducts - 1));
    cache.updateNews(news);
    ASSERT_EQ(cache.mNews.size(), TurboCache::kMaxNews);
    // The first shown is the smallest priority of those kept.
    EXPECT_EQ(cache.mTopNews, cache.mNews.back());
}

// The player's own entry written in full first (this build) or inside the
// users' map with a reference before it (older builds, whose files could
// grow past the limit).
Json InOlderLayout(Json archive) {
    Json& root = archive["root"];
    const Json player = root["localUser"];
    for (Json& entry : root["users"]["$map"]) {
        if (entry[1].value("$ref", -1) == player["$id"]) entry[1] = player;
    }
    root["localUser"] = Json{{"$ref", player["$id"]}};
    return archive;
}

TEST(TurboCacheBounds, AFileTooLargeToReadIsReadForThePlayersPart) {
    constexpr size_t kLimit = 64 * 1024; // stands for what a start reads
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "as older builds wrote it" : "as this build writes it");
        ZrTest::TempDir dir;
        auto cache = PlayerWithAFriend(2 * kLimit);
        Json archive = EncodeTurboCache(*cache);
        if (older) archive = InOlderLayout(std::move(archive));
        dir.WriteFile("turbo_cache", archive.dump());
        LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache", kLimit);
        ExpectThePlayersOwn(*loaded.cache);
        EXPECT_EQ(loaded.cache->getUserById(kPal), nullptr);
        // The file stays whole beside the new one.
        EXPECT_FALSE(loaded.movedAsideTo.empty());
        EXPECT_EQ(std::filesystem::file_size(loaded.movedAsideTo), archive.dump().size());
    }
}

// The archive's text with a member of the root put last, so that it stands
// in place of one the writer put before it.
std::string WithMember(const std::string& archive, const std::string& name, const std::string& value) {
    const size_t end = archive.rfind("}}");
    return archive.substr(0, end) + ",\"" + name + "\":" + value + archive.substr(end);
}

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Whether read whole or in part, a member of a shape the writer never gives
// is read as absent, and the player's part is kept. A member the read left
// out (not one it does not read) may be the player's: the file is kept
// whole aside.
TEST(TurboCacheBounds, AMemberOfTheWrongShapeLeavesThePlayersPart) {
    constexpr size_t kLimit = 64 * 1024; // stands for what a start reads
    const std::string archive = EncodeTurboCache(*PlayerWithAFriend(2 * kLimit)).dump();
    const struct {
        const char* what;
        const char* member;
        std::string value;
        bool leftOut = false;
    } cases[] = {
        {"an object where the map's list stands", "users", R"({"$map":{"k":{}}})"},
        {"entries of no pair", "users", R"({"$map":[["k"],[1,2,3],5,"x",{}]})"},
        {"a text for the map", "users", R"("friends")"},
        {"a text for a number", "coins", R"("lots")"},
        {"an object for a list", "tournaments", R"({"a":[1]})"},
        {"a list for an object", "currentGame", "[[],{}]"},
        {"a group of the wrong kinds", "feedGroups", R"({"$map":[[1,{"$class":"FeedGroup","$id":"x","variants":7}]]})"},
        {"a read member nested past any depth", "news", Nested(100000), true},
        {"an unread member nested past any depth", "pad", Nested(100000)},
    };
    for (const auto& c : cases) {
        const std::string text = WithMember(archive, c.member, c.value);
        for (const bool inPart : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inPart ? ", read in part" : ", read whole"));
            ZrTest::TempDir dir;
            dir.WriteFile("turbo_cache", text);
            LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache", inPart ? kLimit : kMaxTurboCacheBytes);
            ExpectThePlayersOwn(*loaded.cache);
            ASSERT_EQ(loaded.movedAsideTo.empty(), !inPart && !c.leftOut);
            if (!loaded.movedAsideTo.empty()) {
                EXPECT_EQ(dir.ReadFile(std::filesystem::path(loaded.movedAsideTo).filename()), text);
            }
        }
    }
}

// Damage ends the read of a file, not what came before it, whether the file
// was too large to read whole or not: it is kept aside whole.
TEST(TurboCacheBounds, AFileKeepsWhatPrecedesItsDamage) {
    // As the writer puts it, the users last.
    const std::string archive = *TurboCacheArchiveWithin(*PlayerWithAFriend(1000), kMaxTurboCacheBytes);
    const std::string cut = archive.substr(0, archive.find("\"users\"") + 20);
    for (const size_t limit : {kMaxTurboCacheBytes, cut.size() - 1}) {
        ZrTest::TempDir dir;
        dir.WriteFile("turbo_cache", cut);
        LoadedTurboCache loaded = LoadTurboCache(dir / "turbo_cache", limit);
        ExpectThePlayersOwn(*loaded.cache);
        EXPECT_EQ(dir.ReadFile(std::filesystem::path(loaded.movedAsideTo).filename()), cut);
    }
}

// Friends past the room the server's data has are left out one at a time
// as the users' map streams past: those read before stay whole, and the
// player's entry after them (in full, as older builds wrote it, with a
// picture larger than a friend) is read whatever room is left.
TEST(TurboCacheBounds, FriendsPastTheServersRoomLeaveThePlayerAndTheFriendsBefore) {
    auto cache = PlayerWithAFriend(100);
    cache->mLocalUser->mImageData = std::string(size_t{2} << 20, 'p');
    Json archive = InOlderLayout(EncodeTurboCache(*cache));
    Json player;
    for (const Json& entry : archive["root"]["users"]["$map"]) {
        if (entry[0] == kPlayer) player = entry;
    }
    archive["root"]["users"]["$map"] = Json::array({"the friends"});
    std::string text = archive.dump();
    // Each friend 30 kilobytes of text and near a megabyte of tree.
    constexpr int64_t kFriends = 100;
    std::string scores = "[{}";
    for (int i = 1; i < 10000; ++i) scores += ",{}";
    scores += "]";
    std::string entries;
    for (int64_t uid = 1; uid <= kFriends; ++uid) {
        entries += "[" + std::to_string(uid) + R"(,{"$class":"User","$id":)" + std::to_string(1000 + uid) +
                   R"(,"uid":)" + std::to_string(uid) + R"(,"name":"Pal )" + std::to_string(uid) +
                   R"(","scrapbookScores":)" + scores + "}],";
    }
    const std::string placeholder = R"(["the friends"])";
    text.replace(text.find(placeholder), placeholder.size(), "[" + entries + player.dump() + "]");

    std::string leftOut;
    std::unique_ptr<TurboCache> read = ReadTurboCacheBytes(text, &leftOut);
    ASSERT_NE(read, nullptr);
    ExpectThePlayersOwn(*read);
    int64_t kept = 0;
    while (kept < kFriends && read->getUserById(kept + 1) != nullptr) ++kept;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kFriends);
    for (int64_t uid = 1; uid <= kFriends; ++uid) {
        const std::shared_ptr<User> pal = read->getUserById(uid);
        ASSERT_EQ(pal != nullptr, uid <= kept) << uid;
        if (pal) {
            ASSERT_EQ(pal->mName, "Pal " + std::to_string(uid));
        }
    }
    EXPECT_NE(leftOut.find(std::to_string(kFriends - kept) + " friends past what the read holds were left out"),
              std::string::npos)
        << leftOut;
}

// A file within the size a start reads, of millions of small values, would
// take tens of times its size as a tree: what the cache does not read is
// passed over, and a member past the budget is left out, with one line.
TEST(TurboCacheBounds, AFileOfManySmallValuesIsReadWithinItsBudget) {
    const size_t values = 2 * kMaxServerDataTreeBytes / 96;
    std::string many = "[{}";
    for (size_t i = 1; i < values; ++i) many += ",{}";
    many += "]";
    const std::string text = WithMember(WithMember(EncodeTurboCache(*PlayerWithAFriend(100)).dump(), "pad", many),
                                        "news", many);
    std::string leftOut;
    bool keepFile = true;
    std::unique_ptr<TurboCache> read = ReadTurboCacheBytes(text, &leftOut, &keepFile);
    ASSERT_NE(read, nullptr);
    ExpectThePlayersOwn(*read);
    EXPECT_NE(read->getUserById(kPal), nullptr);
    EXPECT_TRUE(read->mNews.empty());
    EXPECT_NE(leftOut.find("members it does not read were passed over (\"pad\")"), std::string::npos) << leftOut;
    EXPECT_NE(leftOut.find("too large or too deep for the read were left out (\"news\")"), std::string::npos) << leftOut;
    EXPECT_FALSE(keepFile) << "the servers send the news again: " << leftOut;

    // A member of the player's own past the whole budget: the file keeps it.
    const std::string playersOwn = WithMember(EncodeTurboCache(*PlayerWithAFriend(100)).dump(), "currentGame", many);
    ASSERT_NE(ReadTurboCacheBytes(playersOwn, &leftOut, &keepFile), nullptr);
    EXPECT_NE(leftOut.find("left out (\"currentGame\")"), std::string::npos) << leftOut;
    EXPECT_TRUE(keepFile);
}

// Memory runs out in a fresh run of this test, a little above what it maps:
// a save whose text finds no room says so as any failed save and loses
// nothing of the file; a read that cannot take the file whole takes the
// player's part of it.
constexpr const char* kShortOfMemoryRun = "ZR_TURBO_CACHE_SHORT_OF_MEMORY";
constexpr size_t kFriends = 8;
constexpr size_t kPictureBytes = size_t{1} << 20;

std::unique_ptr<TurboCache> PlayerWithEightFriends() {
    auto cache = PlayerWithAFriend(kPictureBytes);
    for (int64_t uid = 1; uid < static_cast<int64_t>(kFriends); ++uid) {
        auto pal = std::make_shared<User>(*cache->getUserById(kPal));
        pal->mUID = kPal + uid;
        cache->mUsers[pal->mUID] = pal;
    }
    return cache;
}

TEST(TurboCacheBounds, ShortOfMemoryASaveFailsAsAnyAndAReadKeepsThePlayersPart) {
    if (const char* run = std::getenv(kShortOfMemoryRun)) {
        const std::string path = std::string(run) + "/turbo_cache";
        bool fine = false;
        if (std::getenv("ZR_SAVE") != nullptr) {
            auto cache = PlayerWithEightFriends();
            cache->mCoinsEarnedLocal = 900;
            if (!ZrTest::LimitAddressSpaceToMappedPlus(rlim_t{4} << 20)) _exit(126);
            fine = !SaveTurboCache(*cache, path);
        } else {
            if (!ZrTest::LimitAddressSpaceToMappedPlus(rlim_t{6} << 20)) _exit(126);
            LoadedTurboCache loaded = LoadTurboCache(path);
            fine = loaded.cache->mCoinsEarnedLocal == 800 && loaded.cache->mReportId == "report-1" &&
                   loaded.movedAsideTo.empty();
        }
        std::fflush(stdout);
        _exit(fine ? 0 : 1);
    }
    if (ZrTest::kSanitizerEndsOnNoMemory) GTEST_SKIP() << "a sanitizer's allocator ends the process when memory runs out";
    ZrTest::TempDir dir;
    ASSERT_TRUE(SaveTurboCache(*PlayerWithEightFriends(), dir / "turbo_cache"));
    const std::string before = dir.ReadFile("turbo_cache");
    ASSERT_GT(before.size(), kFriends * kPictureBytes);

    setenv("ZR_SAVE", "1", 1);
    int status = ZrTest::RunThisTestAgainWith(kShortOfMemoryRun, dir.Path(), dir / "save.txt");
    unsetenv("ZR_SAVE");
    const std::string save = dir.ReadFile("save.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << save;
    EXPECT_NE(save.find("cannot save " + dir / "turbo_cache" + ": Cannot allocate memory"), std::string::npos) << save;
    EXPECT_EQ(dir.ReadFile("turbo_cache"), before);

    status = ZrTest::RunThisTestAgainWith(kShortOfMemoryRun, dir.Path(), dir / "load.txt");
    const std::string load = dir.ReadFile("load.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << load;
    EXPECT_NE(load.find("found no memory to be read whole; the player's part of it was read"), std::string::npos)
        << load;
}

// A file whose read the memory ends, even for the player's part alone, may
// be a cache all the same: it stays, or goes back, where the next start
// reads it, and no save of this run replaces it with a fresh cache.
constexpr const char* kNoMemoryForThePartRun = "ZR_TURBO_CACHE_NO_MEMORY_FOR_THE_PART";
constexpr size_t kPlayersPictureBytes = size_t{8} << 20;

TEST(TurboCacheBounds, AFileTheMemoryCannotReadEvenInPartStaysForTheNextStart) {
    const struct {
        const char* what;
        size_t readLimit;
    } cases[] = {{"read whole first", kMaxTurboCacheBytes}, {"too large to read whole", size_t{1} << 20}};
    if (const char* run = std::getenv(kNoMemoryForThePartRun)) {
        const std::string path = std::string(run) + "/turbo_cache";
        const size_t readLimit = std::strtoull(std::getenv("ZR_READ_LIMIT"), nullptr, 10);
        if (!ZrTest::LimitAddressSpaceToMappedPlus(rlim_t{4} << 20)) _exit(126);
        LoadedTurboCache loaded = LoadTurboCache(path, readLimit);
        const bool kept = loaded.keptForNextStart && loaded.movedAsideTo.empty();
        ++loaded.cache->mCoinsEarnedLocal;
        const bool refused = !SaveTurboCache(*loaded.cache, path);
        std::fflush(stdout);
        _exit(kept && refused ? 0 : 1);
    }
    if (ZrTest::kSanitizerEndsOnNoMemory) GTEST_SKIP() << "a sanitizer's allocator ends the process when memory runs out";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        auto cache = PlayerWithAFriend(100);
        cache->mLocalUser->mImageData = std::string(kPlayersPictureBytes, 'p');
        ASSERT_TRUE(SaveTurboCache(*cache, dir / "turbo_cache"));
        const std::string before = dir.ReadFile("turbo_cache");

        setenv("ZR_READ_LIMIT", std::to_string(c.readLimit).c_str(), 1);
        const int status = ZrTest::RunThisTestAgainWith(kNoMemoryForThePartRun, dir.Path(), dir / "run.txt");
        unsetenv("ZR_READ_LIMIT");
        const std::string run = dir.ReadFile("run.txt");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << run;
        EXPECT_NE(run.find(dir / "turbo_cache" + " found no memory to be read to its end; it stays for the next start"),
                  std::string::npos)
            << run;
        EXPECT_NE(run.find("cannot save " + dir / "turbo_cache" + ": the file there found no memory to be read"),
                  std::string::npos)
            << run;
        // Nothing beside it: the file itself, as it was, at its place.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"run.txt", "turbo_cache"}));
        EXPECT_TRUE(dir.ReadFile("turbo_cache") == before) << "a fresh cache was written over the file";

        // A start with the memory to read it takes it back.
        LoadedTurboCache next = LoadTurboCache(dir / "turbo_cache");
        ExpectThePlayersOwn(*next.cache);
        EXPECT_FALSE(next.keptForNextStart);
    }
}

} // namespace
