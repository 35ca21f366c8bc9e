// The screens between the hub and a game in the running application: the
// message screens' content and buttons per state (CANCEL only on the update
// notice), the boost refusal's CONTINUE, and the star medal's SHARE and NO,
// with the reward screen listening to the service only while its post runs.

#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/onlinescreens/BoostValidationScreen.h"
#include "source/onlinescreens/TurboMessageScreen.h"
#include "source/onlinescreens/TurboRewardScreen.h"
#include "tests/source/onlinescreens/HubFixture.h"
#include "tests/source/onlinescreens/InterstitialTestService.h"

namespace {

using Nuzo::ZorORAre;

std::wstring BoxText(const Nuzo::FancyTextWidget& box) {
    std::wstring text;
    for (const auto& chunk : box.mChunks) text += chunk.mText + L" ";
    return text;
}

class InterstitialScreensTest : public ZrTest::HubFixture {
protected:
    ZorORAre& Start() {
        mOwn = new ZrTest::InterstitialTestService();
        return LoadedWith(mOwn);
    }
    // The screens after a game come in over its board, which was in play:
    // a board that comes in under another screen would wait for the effect
    // overlay's portal, which only the playing state shows.
    void EnterOverTheBoard(int state, bool settle = true) {
        Enter(Nuzo::kStatePlaying);
        if (settle) Enter(state);
        else ZorORAre::Instance()->GotoInterfaceState(state);
    }
    template <class Screen> Screen& At(int slot) {
        return *dynamic_cast<Screen*>(ZorORAre::Instance()->mInterfaceWidgets[slot]);
    }
    ZrTest::InterstitialTestService* mOwn = nullptr;
};

TEST_F(InterstitialScreensTest, EachMessageStateComposesItsTextAndButtons) {
    struct Row {
        int state;
        int slot;
        const wchar_t* title;
        const wchar_t* detail;  // a piece of the composed text
        bool cancel;
    } rows[] = {
        {17, ZorORAre::SLOT_UPDATE_MESSAGE, L"Update Available", L"out of date.", true},
        {18, ZorORAre::SLOT_COIN_AWARD_MESSAGE, L"Coin Bonus", L"1,500", false},
        {26, ZorORAre::SLOT_LIMIT_MESSAGE, L"Notice", L"5,000", false},
        {40, ZorORAre::SLOT_LIMIT_MESSAGE, L"Notice", L"250,000", false},
    };
    ZorORAre& app = Start();
    mOwn->award = 1500;
    mOwn->awardMessage = L"Welcome back!";
    for (const Row& row : rows) {
        Enter(row.state);
        auto& screen = At<Nuzo::TurboMessageScreen>(row.slot);
        const std::wstring text = BoxText(*screen.mMessageBox);
        EXPECT_NE(text.find(row.title), std::wstring::npos) << row.state;
        EXPECT_NE(text.find(row.detail), std::wstring::npos) << row.state;
        EXPECT_TRUE(screen.mOkButton->mVisible) << row.state;
        EXPECT_EQ(screen.mCancelButton->mVisible, row.cancel) << row.state;
        EXPECT_EQ(screen.mCancelButton->mDisabled, !row.cancel) << row.state << ": a hidden CANCEL takes no touch";
        // The OK button sits at the bottom edge; the update notice's CANCEL below it.
        const Nuzo::PodSmallButton& lowest = row.cancel ? *screen.mCancelButton : *screen.mOkButton;
        EXPECT_EQ(lowest.mY + lowest.mHeight, app.mHeight) << row.state;
        if (!row.cancel) {
            screen.ButtonDepress(Nuzo::TurboMessageScreen::kCancelButtonId);
            Settle();
            EXPECT_EQ(app.mCurrentState, row.state) << "no CANCEL outside the update notice";
        }
    }
}

TEST_F(InterstitialScreensTest, OkLeadsOnByState) {
    ZorORAre& app = Start();
    auto& limits = At<Nuzo::TurboMessageScreen>(ZorORAre::SLOT_LIMIT_MESSAGE);
    // Both limits reached: the coin notice, then the experience notice, then the hub after a game.
    mOwn->xpLimit = true;
    Enter(Nuzo::kStateCoinLimit);
    limits.ButtonDepress(Nuzo::TurboMessageScreen::kOkButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateXpLimit);
    EXPECT_FALSE(mOwn->xpLimit);
    EXPECT_NE(BoxText(*limits.mMessageBox).find(L"250,000"), std::wstring::npos) << "the experience notice, not the coin one again";
    limits.ButtonDepress(Nuzo::TurboMessageScreen::kOkButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame);

    // The coin bonus is cleared before moving on, so the hub follows.
    mOwn->coinAward = true;
    mOwn->award = 300;
    Enter(Nuzo::kStateCoinAward);
    At<Nuzo::TurboMessageScreen>(ZorORAre::SLOT_COIN_AWARD_MESSAGE).ButtonDepress(Nuzo::TurboMessageScreen::kOkButtonId);
    Settle();
    EXPECT_FALSE(mOwn->coinAward);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);

    // The update notice stays on OK (it opens the store page) and leaves on CANCEL.
    auto& update = At<Nuzo::TurboMessageScreen>(ZorORAre::SLOT_UPDATE_MESSAGE);
    Enter(Nuzo::kStateClientUpdate);
    update.ButtonDepress(Nuzo::TurboMessageScreen::kOkButtonId);
    update.ButtonDepress(Nuzo::TurboMessageScreen::kOkButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateClientUpdate);
    update.ButtonDepress(Nuzo::TurboMessageScreen::kCancelButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
}

TEST_F(InterstitialScreensTest, ContinueClearsTheBoostRefusalBeforeTheHub) {
    ZorORAre& app = Start();
    mOwn->boostException = 1;
    mOwn->freshMedal = true;
    app.GotoLeaderboardOverGame();
    Settle();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateBoostValidation);
    auto& screen = At<Nuzo::BoostValidationScreen>(ZorORAre::SLOT_BOOST_VALIDATION);
    const std::wstring text = BoxText(*screen.mMessageBox);
    EXPECT_NE(text.find(L"Warning"), std::wstring::npos);
    EXPECT_NE(text.find(L"validated"), std::wstring::npos);
    screen.ButtonDepress(Nuzo::BoostValidationScreen::kContinueButtonId);
    Settle();
    EXPECT_EQ(mOwn->boostException, 0);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame) << "no medal screen after a refused game";
}

TEST_F(InterstitialScreensTest, AFailedPostLeavesNoListenerBehind) {
    ZorORAre& app = Start();
    auto& reward = At<Nuzo::TurboRewardScreen>(ZorORAre::SLOT_REWARD);
    EnterOverTheBoard(Nuzo::kStateMedal);
    EXPECT_NE(BoxText(*reward.mMessageBox).find(L"STAR MEDAL"), std::wstring::npos);
    mOwn->postStarts = false;
    reward.ButtonDepress(Nuzo::TurboRewardScreen::kShareButtonId);
    EXPECT_EQ(mOwn->posts, 1);
    EXPECT_FALSE(mOwn->Hears(&reward)) << "a post that never started leaves no listener";
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mDialogId, Nuzo::TurboRewardScreen::kPostFailedSheetId);
    sheet->mResult = Nuzo::TurboMessageScreen::kCancelButtonId;
    sheet->Dismiss();
    for (int frame = 0; frame < 30; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMedal) << "the screen stays after the sheet";
    // A feed dialog finished later by another screen does not move the game.
    for (Nuzo::FacebookListener* listener : std::vector<Nuzo::FacebookListener*>(mOwn->listeners))
        listener->facebookStreamDialogFinished(false);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMedal);

    // The second SHARE starts the post: input off until the dialog ends,
    // then the screen stops listening and leads on.
    mOwn->postStarts = true;
    reward.ButtonDepress(Nuzo::TurboRewardScreen::kShareButtonId);
    EXPECT_TRUE(mOwn->Hears(&reward));
    EXPECT_TRUE(reward.mDisabled);
    for (Nuzo::FacebookListener* listener : std::vector<Nuzo::FacebookListener*>(mOwn->listeners))
        listener->facebookStreamDialogFinished(true);
    Settle();
    EXPECT_FALSE(mOwn->Hears(&reward));
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame);
}

TEST_F(InterstitialScreensTest, RewardButtonsWaitForTheEntranceAndLeavingUnregisters) {
    ZorORAre& app = Start();
    auto& reward = At<Nuzo::TurboRewardScreen>(ZorORAre::SLOT_REWARD);
    EnterOverTheBoard(Nuzo::kStateMedal, false);
    reward.ButtonDepress(Nuzo::TurboRewardScreen::kNoButtonId);
    EXPECT_EQ(mOwn->posts, 0);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMedal) << "NO during the entrance does nothing";
    mOwn->postStarts = true;
    reward.ButtonDepress(Nuzo::TurboRewardScreen::kShareButtonId);
    ASSERT_TRUE(mOwn->Hears(&reward));
    // Something else moves the game on while the feed dialog is up.
    Enter(Nuzo::kStateHub);
    EXPECT_FALSE(mOwn->Hears(&reward)) << "a screen that left listens no more";
}

} // namespace
