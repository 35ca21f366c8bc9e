// The real program against the local servers through a proxy that makes
// their answers large, under the address-space limit the README gives for
// two cores (the sanitizer program without it): 150 friends with 512 x 512
// pictures through the hub, a friend's statistics, a scroll and the exit;
// 300 such friends while a score report is held, then a restart that sends
// it; 100,000 coin products with the store opened. Each run ends with exit
// 0, and the online cache it leaves is one the next start reads.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "source/online/OnlineBuildConfig.h"
#include "source/online/cache/TurboCacheFile.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/platform/main/InflatingProxy.h"
#include "tests/platform/main/LocalPlayer.h"
#include "tests/support/TwoCoreLimit.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

using ZrTest::Tap;

namespace fs = std::filesystem;

constexpr uint64_t kPlayer = 1001; // the local servers' default player
constexpr const char* kToken = "EAAlocal+1001/bulk-replies";

// A friend's picture as large as the game takes one: 512 x 512, a little
// under 256 KiB, its top rows noise that does not compress. Made once.
const std::string& FriendPicture() {
    static const std::string picture = [] {
        constexpr int kSide = 512, kNoisyRows = 120;
        std::vector<uint8_t> rgba(size_t{kSide} * kSide * 4, 0);
        std::mt19937 noise(80);
        for (size_t i = 0; i < size_t{kSide} * kNoisyRows * 4; ++i) rgba[i] = static_cast<uint8_t>(noise());
        for (size_t i = size_t{kSide} * kNoisyRows * 4; i < rgba.size(); i += 4) rgba[i + 3] = 255;
        return ZrTest::RgbaPngBytes(kSide, kSide, rgba);
    }();
    return picture;
}

// The program headless on the script against the servers at server, on two
// cores under the README's limit where it can be set. The test may watch
// the servers while it runs; its end is waited for (ctest's time-out is the
// only limit).
ZrTest::ChildSetup GameSetup(const ZrTest::TempDir& home, const ZrTest::TempDir& folder, const std::string& script,
                             const std::string& server) {
    folder.WriteFile("script.txt", script);
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM,      "--headless",          "--home",  home.Path(),   "--script",
                  folder / "script.txt", "--shots", folder.Path(), "--online-server", server};
    if (!ZrTest::kAddressSanitizer) {
        setup.addressSpaceBytes = ZrTest::kTwoCoresMiB << 20;
        setup.cores = 2;
    }
    return setup;
}

ZrTest::ChildEnd RunGame(const ZrTest::TempDir& home, const ZrTest::TempDir& folder, const std::string& script,
                         const std::string& server) {
    return ZrTest::RunChild(GameSetup(home, folder, script, server));
}

// The online cache the run left: within what a start reads, and read.
void ExpectReadableCache(const ZrTest::TempDir& home) {
    const fs::path cache = home / "turbo_cache";
    ASSERT_TRUE(fs::is_regular_file(cache));
    EXPECT_LE(fs::file_size(cache), Nuzo::kMaxTurboCacheBytes);
    const Nuzo::LoadedTurboCache loaded = Nuzo::LoadTurboCache(cache);
    EXPECT_TRUE(loaded.movedAsideTo.empty()) << "the next start would not read it";
    EXPECT_EQ(loaded.cache->mLocalUser->mUID, static_cast<int64_t>(kPlayer));
}

// TURBO on the main menu: the login, the synchronisation, the hub.
constexpr int kTurboX = 160, kTurboY = 384, kTurboStep = 250;

class BulkReplies : public ::testing::Test {
protected:
    void SetUp() override {
        mServer.World().RegisterToken(kToken, kPlayer);
        ASSERT_TRUE(mServer.Start());
        ZrTest::PlantLoggedInPlayer(mHome.Path(), mFolder / "no-cache", kToken);
    }

    ZrFake::FakeOnlineServer mServer{ZR_SCORE_CHECKSUM_SECRET};
    ZrTest::TempDir mHome, mFolder;
};

// The pictures are held until the friend's statistics have been asked
// for: the hub came without waiting for them.
TEST_F(BulkReplies, AHundredAndFiftyFriendsPicturesThroughTheHubAndTheExit) {
    ZrTest::InflatingProxy proxy(mServer.BaseUrl(), {150, FriendPicture(), 0, true});
    ASSERT_TRUE(proxy.Start());
    // The hub; a friend's row (the list shows the rows about the player's
    // own) opens the friend's statistics; their close button; a drag down
    // the list; the end.
    std::string script = Tap(kTurboStep, kTurboX, kTurboY) + Tap(1000, 160, 140);
    script += Tap(1300, 160, 300);
    script += "1500 touch began 160 130\n1504 touch moved 160 180\n1508 touch moved 160 240\n"
              "1512 touch ended 160 270\n2000 end\n";
    ZrTest::ChildProgram run(GameSetup(mHome, mFolder, script, proxy.BaseUrl()));
    const bool statistics = ZrTest::WaitUntilWithin(std::chrono::minutes(10), [&] {
        for (const ZrFake::LoggedRequest& request : mServer.Requests()) {
            if (request.Field("action") == "get_scrapbook" &&
                std::strtoull(request.Field("user_id").c_str(), nullptr, 10) >= ZrTest::InflatingProxy::kFirstFriend)
                return true;
        }
        return run.HasEnded();
    }) && !run.HasEnded();
    const int picturesBefore = proxy.PicturesServed();
    proxy.LetPicturesGo();
    const ZrTest::ChildEnd ended = run.Wait();
    EXPECT_TRUE(statistics) << "the friend's statistics were not opened while the pictures were on their way";
    EXPECT_EQ(picturesBefore, 0);
    EXPECT_EQ(ended.signal, 0) << ended.err;
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    ExpectReadableCache(mHome);
}

// The player's earnings of a game whose score report left before the
// program ended and was never answered: the next start sends it again,
// with the same id.
constexpr int32_t kHeldCoins = 800;
constexpr int64_t kHeldXp = 132100;
constexpr const char* kHeldReport = "bulk-replies-held-report";

TEST_F(BulkReplies, AReportHeldBesideThreeHundredFriendsIsSentByTheNextStart) {
    ZrTest::InflatingProxy proxy(mServer.BaseUrl(), {300, FriendPicture(), 0});
    ASSERT_TRUE(proxy.Start());
    // The game's own writer saves the player with the friends and their
    // pictures as an earlier run left them, and the report's earnings.
    Nuzo::LoadedTurboCache planted = Nuzo::LoadTurboCache(mHome / "turbo_cache");
    Nuzo::TurboCache& cache = *planted.cache;
    cache.loginWithUserId(static_cast<int64_t>(kPlayer));
    for (int i = 0; i < 300; ++i) {
        auto pal = std::make_shared<Nuzo::User>();
        pal->mUID = static_cast<int64_t>(ZrTest::InflatingProxy::kFirstFriend) + i;
        pal->mName = "Friend " + std::to_string(i);
        pal->mPicSquare = pal->mImageSource = proxy.BaseUrl() + "/inflated/picture/" + std::to_string(pal->mUID);
        pal->mImageData = FriendPicture();
        cache.mUsers[pal->mUID] = pal;
    }
    cache.mCoinsEarnedLocal = kHeldCoins;
    cache.mXpEarnedLocal = kHeldXp;
    cache.mReportId = kHeldReport;
    cache.bindReportTo(static_cast<int64_t>(kPlayer)); // held since now
    ASSERT_TRUE(Nuzo::SaveTurboCache(cache, mHome / "turbo_cache"));
    ExpectReadableCache(mHome);

    // A run whose report reaches the server but is neither taken nor
    // answered (the chain of requests waits on it).
    ZrFake::Reply unanswered = ZrFake::JsonReply(503, "");
    unanswered.heldUntilReleased = true;
    mServer.Script("action=report_score", unanswered);
    const std::string start = Tap(kTurboStep, kTurboX, kTurboY) + "1000 end\n";
    ZrTest::ChildEnd ended = RunGame(mHome, mFolder, start, proxy.BaseUrl());
    mServer.ReleaseHeldReplies(); // to no one: the program has ended
    ASSERT_EQ(ended.exitCode, 0) << ended.err;
    ASSERT_NO_FATAL_FAILURE(ExpectReadableCache(mHome));
    std::unique_ptr<Nuzo::TurboCache> left = Nuzo::ReadTurboCacheBytes(mHome.ReadFile("turbo_cache"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->mCoinsEarnedLocal, kHeldCoins);
    EXPECT_EQ(left->mReportId, kHeldReport);
    const std::vector<std::string> firstRun = mServer.ActionsReceived();
    EXPECT_NE(std::find(firstRun.begin(), firstRun.end(), "report_score"), firstRun.end()) << "the report was not sent";
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, 500);

    // The next start sends it again, and the server takes it.
    ended = RunGame(mHome, mFolder, start, proxy.BaseUrl());
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(mServer.World().Player(kPlayer)->coins, 500 + kHeldCoins);
    EXPECT_EQ(mServer.World().Player(kPlayer)->xp, static_cast<uint64_t>(kHeldXp));
    EXPECT_EQ(mServer.World().Player(kPlayer)->reports.count(kHeldReport), 1u);
    left = Nuzo::ReadTurboCacheBytes(mHome.ReadFile("turbo_cache"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->mCoinsEarnedLocal, 0);
}

TEST_F(BulkReplies, AHundredThousandCoinProductsAndTheStoreOpened) {
    ZrTest::InflatingProxy proxy(mServer.BaseUrl(), {0, "", 100000});
    ASSERT_TRUE(proxy.Start());
    // ADD COINS on the hub opens the store once the balance has come.
    const std::string script = Tap(kTurboStep, kTurboX, kTurboY) + Tap(1000, 40, 334) + "1400 end\n";
    const ZrTest::ChildEnd ended = RunGame(mHome, mFolder, script, proxy.BaseUrl());
    EXPECT_EQ(ended.signal, 0) << ended.err;
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    const std::vector<std::string> actions = mServer.ActionsReceived();
    EXPECT_NE(std::find(actions.begin(), actions.end(), "get_coins"), actions.end()) << "the store was not opened";
    EXPECT_NE(mHome.ReadFile("L1_QokLog.txt").find("left out: 99980 coin products past the first 20"), std::string::npos);
}

} // namespace
