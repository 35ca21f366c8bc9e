// Copies of a home (a backup restored on a second device, or an older one
// restored): each carries the earnings its file names under the same ids,
// and each copy's later games go under ids of their own, so every game is
// paid once, to one account, whichever copy logs in first.
#include "tests/source/online/results/ResultsServiceFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Nuzo;
using namespace ZrTest;

namespace {

constexpr int kGameCoins = 400;
constexpr int kGameScore = 6000;   // a Silver medal's score

class CopiedHomeTest : public ResultsServiceTest {
protected:
    void SetUp() override {
        ResultsServiceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(TakeTheWeek());
        mSocial->setSession("", 0);   // offline from here on, until a copy logs in
    }

    void PlayOfflineGame() {
        mService->endGame(kGameScore, kGameCoins, true, nullptr);
        mService->save();
    }
    std::string Home() const { return mLogDir.ReadFile("turbo_cache"); }
    // The device starts on this copy of the home.
    void StartOn(const std::string& home) {
        mService.reset();
        mLogDir.WriteFile("turbo_cache", home);
        StartService();
        mSocial->setSession("", 0);
    }
    // Each copy plays one game offline; then returns the copies.
    std::vector<std::string> CopiesEachWithAGame(const std::string& home, int copies) {
        std::vector<std::string> made;
        for (int i = 0; i < copies; ++i) {
            StartOn(home);
            PlayOfflineGame();
            made.push_back(Home());
        }
        return made;
    }
    // The copy starts, the account logs in and its reports settle.
    void LogInOn(const std::string& home, uint64_t uid) {
        StartOn(home);
        LogInAs(uid);
        ASSERT_TRUE(RefreshAndWait(false));
    }
    int Coins(uint64_t uid) { return mServer.World().Player(uid)->coins; }
    int Medals(uint64_t uid) {
        int total = 0;
        const ZrFake::FakePlayer player = *mServer.World().Player(uid);
        for (const auto& [id, count] : player.medals) total += count;
        return total;
    }
};

TEST_F(CopiedHomeTest, EveryGameOfEveryCopyIsPaidOnceInEitherOrder) {
    struct Case {
        int copies;
        bool backwards;
    } cases[] = {{2, false}, {2, true}, {3, false}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.copies) + (c.backwards ? " copies, last first" : " copies, first first"));
        const int before = Coins(kPlayer), medalsBefore = Medals(kPlayer);
        PlayOfflineGame();
        std::vector<std::string> copies = CopiesEachWithAGame(Home(), c.copies);
        if (c.backwards) std::reverse(copies.begin(), copies.end());
        for (const std::string& copy : copies) LogInOn(copy, kPlayer);
        EXPECT_EQ(Coins(kPlayer), before + kGameCoins * (1 + c.copies));
        EXPECT_EQ(Medals(kPlayer), medalsBefore + 1 + c.copies);
        EXPECT_TRUE(mService->Cache().mHeldReports.empty());
        EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
        mSocial->setSession("", 0);
    }
}

// A report held for the account when the home was copied goes once; each
// copy's game played while no one was logged in goes too.
TEST_F(CopiedHomeTest, AHeldReportOnTwoCopiesIsPaidOnceBesideEachCopysGame) {
    const int before = Coins(kPlayer), medalsBefore = Medals(kPlayer);
    PlayOfflineGame();
    mService->Cache().logout();
    mService->save();
    ASSERT_EQ(mService->Cache().mHeldReports.count(static_cast<int64_t>(kPlayer)), 1u);
    for (const std::string& copy : CopiesEachWithAGame(Home(), 2)) LogInOn(copy, kPlayer);
    EXPECT_EQ(Coins(kPlayer), before + 3 * kGameCoins);
    // Only the held game has a star medal: the copies' games were played by
    // the logged-out player, who has no scrapbook to find a medal in.
    EXPECT_EQ(Medals(kPlayer), medalsBefore + 1);
}

// A game played while no one was logged in, on two copies logged in as two
// accounts: the first to report it is paid, the other is told it is
// credited already and settles.
TEST_F(CopiedHomeTest, AGameOfNoAccountOnTwoCopiesIsPaidToOneAccount) {
    mService->Cache().logout();
    PlayOfflineGame();
    const std::string home = Home();
    const int first = Coins(kPlayer), second = Coins(1002);
    LogInOn(home, kPlayer);
    LogInOn(home, 1002);
    EXPECT_EQ(Coins(kPlayer) - first + Coins(1002) - second, kGameCoins);
    EXPECT_EQ(Coins(kPlayer), first + kGameCoins);
    EXPECT_TRUE(mService->Cache().mHeldReports.empty());
    EXPECT_EQ(mService->Cache().mCoinsEarnedLocal, 0);
}

} // namespace
