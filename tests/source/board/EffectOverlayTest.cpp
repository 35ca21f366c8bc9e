// The effect overlay in the running program: the stretchy text's timeline
// (it unflattens in place, grows, holds and fades out, later by its hold)
// and the portal, which holds the board's transaction open for its length
// and then slides the board in.

#include "NuzoAppFramework/geometry/Color.h"
#include "Resources/Resources.h"
#include "source/board/CBoardLmx2.h"
#include "source/board/EffectOverlay.h"
#include "source/app/ZorORAreOverlayHost.h"
#include "tests/source/app/GameAppFixture.h"

namespace {

using Nuzo::EffectOverlay;

class EffectOverlayTest : public ZrTest::GameAppFixture {
protected:
    // Starts the application and runs it until loading is done, then hands out the overlay the
    // application itself owns. The cast is needed because the tests read members of the concrete
    // class.
    EffectOverlay& LoadedOverlay() {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        auto* overlay = dynamic_cast<EffectOverlay*>(app.mEffectOverlay);
        EXPECT_NE(overlay, nullptr);
        return *overlay;
    }
};

TEST_F(EffectOverlayTest, StretchyTextGrowsAfterItsDelayAndFadesOutAfterItsHold) {
    EffectOverlay& overlay = LoadedOverlay();
    // Both holds run on the same overlay, so the second pass also shows that a finished text can
    // be started again.
    for (int hold : {0, 80}) {
        SCOPED_TRACE(hold);
        overlay.DoStrechyText(L"LEVEL UP!", hold, Nuzo::Color(255, 255, 255), Nuzo::FONT_HUGE);
        EXPECT_GT(overlay.mTextWidth, 16) << "the text was measured";
        int firstGrowth = 0, firstFade = 0, end = 0;
        float lastAlpha = 0;
        // The limit lies well above the longest run expected, 80 + 90 + 34 = 204 ticks. If the
        // text never ended, end would stay 0 and fail the checks below.
        for (int tick = 1; tick <= 400 && overlay.mTextActive; ++tick) {
            overlay.Update();
            if (!firstGrowth && overlay.mTextScale != 1.0f)
                firstGrowth = tick;
            // Alpha climbs from 0 first, so the first drop against the previous tick marks the
            // start of the fade.
            if (!firstFade && overlay.mTextAlpha < lastAlpha)
                firstFade = tick;
            lastAlpha = overlay.mTextAlpha;
            if (!overlay.mTextActive)
                end = tick;
        }
        EXPECT_EQ(firstGrowth, 31) << "30 ticks at size 1 while it unflattens";
        EXPECT_EQ(firstFade, hold + 91);
        EXPECT_GT(end, hold + 91);
        EXPECT_LE(end, hold + 90 + 34) << "gone at most 34 ticks after it starts fading";
    }
    // A new text replaces the running one at once; a stop ends it.
    overlay.DoStrechyText(L"NO MOVES!", 80, Nuzo::Color(255, 255, 255), Nuzo::FONT_HUGE);
    overlay.DoStrechyText(L"GO!", 0, Nuzo::Color(255, 255, 255), Nuzo::FONT_HUGE);
    // The fade delay is the hold plus 90. A hold of 80 left over from the replaced text would show
    // as 170.
    EXPECT_EQ(overlay.mFadeDelay, 90);
    overlay.StopStrechyText();
    EXPECT_FALSE(overlay.mTextActive);
    EXPECT_FALSE(overlay.mTouchable) << "a stop must leave touches going through to the board";
}

TEST_F(EffectOverlayTest, PortalHoldsTheTransactionForItsLengthThenShowsTheBoard) {
    EffectOverlay& overlay = LoadedOverlay();
    Nuzo::ZorORAre& app = *Nuzo::ZorORAre::Instance();
    app.mFixedBoardSeed = 3;
    app.NewGame();
    Nuzo::Board* board = app.mBoard;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(overlay.mPortalActive) << "a board coming in from the menu opens the portal";
    EXPECT_FALSE(board->mVisible);
    // Read while the portal is open, so its own transaction is included. Comparing with this count
    // minus one works whatever else holds a transaction.
    const int heldTransactions = app.mTransactionCount;
    EXPECT_GE(heldTransactions, 1);
    int end = 0;
    for (int tick = 1; tick <= 100 && overlay.mPortalActive; ++tick) {
        overlay.Update();
        if (!overlay.mPortalActive)
            end = tick;
    }
    EXPECT_GE(end, 50);
    EXPECT_LE(end, 52) << "about 51 ticks";
    EXPECT_EQ(app.mTransactionCount, heldTransactions - 1);
    EXPECT_TRUE(board->mVisible);
    EXPECT_EQ(board->mShowState, Nuzo::Board::SHOW_SHOWING);
    EXPECT_GT(board->mUpdateCount, 0) << "the board had its first frame before the window opened";
}

// The application's view, except that it can hold every animation still.
class HoldingOverlayHost : public Nuzo::ZorORAreOverlayHost {
public:
    // Keeps a reference to the caller's flag, so a test can still switch it after the host has
    // moved into the overlay. The flag must outlive that overlay.
    HoldingOverlayHost(Nuzo::ZorORAre& app, const bool& hold) : ZorORAreOverlayHost(app), mHold(hold) {}
    bool FocusPaused() const override { return mHold; }

private:
    const bool& mHold;
};

TEST_F(EffectOverlayTest, NothingMovesWhileTheApplicationHoldsTheAnimations) {
    LoadedOverlay();
    Nuzo::ZorORAre& app = *Nuzo::ZorORAre::Instance();
    bool hold = true;
    EffectOverlay overlay(&app, std::make_unique<HoldingOverlayHost>(app, hold));
    overlay.DoStrechyText(L"LEVEL UP!", 0, Nuzo::Color(255, 255, 255), Nuzo::FONT_HUGE);
    const int updates = overlay.mUpdateCount;
    // 200 ticks would carry an unheld text past its growth and its whole fade, so any leak through
    // the hold would show.
    for (int tick = 0; tick < 200; ++tick)
        overlay.Update();
    EXPECT_EQ(overlay.mUpdateCount, updates);
    EXPECT_EQ(overlay.mGrowDelay, 30);
    EXPECT_EQ(overlay.mTextAlpha, 0.0f);
    hold = false;
    // One tick after the release the delay drops from 30 to 29: held ticks are discarded, not
    // caught up later.
    overlay.Update();
    EXPECT_EQ(overlay.mGrowDelay, 29);
    EXPECT_GT(overlay.mTextAlpha, 0.0f);
}

} // namespace
