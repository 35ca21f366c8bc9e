/*
 * Builds a board for the host's game mode and takes it apart again. Set-up fixes the mode flags
 * and seeds the generator before it deals the gems and creates the buttons. The grid owns the
 * gems, while the selection, swap and tip pointers only borrow them, so each deletion here also
 * clears the borrowed pointers.
 */
#include "source/board/CBoardLmx2.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "Resources/Resources.h"
#include "source/board/Hyperspace.h"
#include "source/board/GemColorTables.h"

#include <ctime>

namespace Nuzo {

CBoardLmx2::CBoardLmx2(BoardServices& services)
    : CBoardLmx2(services, static_cast<uint32_t>(std::time(nullptr))) {}

CBoardLmx2::CBoardLmx2(BoardServices& services, uint32_t seed) : mServices(services) { SetUpMode(seed); }

void CBoardLmx2::SetUpMode(uint32_t seed) {
    ResetGemColors();
    const ClassicTuning& tuning = mServices.Tuning();
    mLevelIndex = 0;
    mActionTargetBase = static_cast<double>(tuning.actionTStart);
    mActionTargetStep = tuning.actionUStart;
    // Seeding has to precede NewBoard, or the same seed would not deal the same gems.
    mRand.SRand(seed);

    int mode = mServices.GameMode();
    mClassicMode = (mode == 0);
    mTimedMode = (mode == 1);
    mEndlessMode = (mode == 3);
    mFallDelay = 180;
    mGraceTicks = 250;
    mLevel = 1;
    mFloatFont = FONT_FLOAT_POINTS;
    mBigFont = FONT_BIG_TEXT;

    mWhirlpoolFadeCurve.SetOutRange(0, 1);
    mWhirlpoolFadeCurve.SetMode(0);
    mWhirlpoolFadeCurve.SetRamp(2);
    SetLevelValues();
    // Set after SetLevelValues, so these numbers hold for the first level whatever that call
    // stored.
    if (mTimedMode) {
        // The first level's drain; later levels rescale it.
        mDrainSpeed = 50.0;
        mDrainAccel = 0.26;
        mDrainJerk = 0.00121;
    }

    NewBoard();
    CreateButtons();
    mNoMoveYet = true;
}

CBoardLmx2::~CBoardLmx2() {
    // A backdrop may still be loading into this board.
    if (WorkerThread* worker = mServices.GetWorkerThread())
        worker->WaitForTask();
    RemoveAllWidgets(false, false);
    // Still true only if no move cleared it since set-up.
    if (mNoMoveYet)
        mServices.AddGameLeftBeforeFirstMove();
    DeleteAllGems();
    DeleteButtons();
    mPointsWidgets.clear();
    mLightnings.clear();
    DeleteTunnel();
    mShards.clear();
    mEffects.clear();
    // A game left unfinished still adds its play time, statistics and level.
    ProcessEndGameInfo();
    mServices.StopOverlayTexts();
}

void CBoardLmx2::DeleteAllGems() {
    for (auto& row : mGrid)
        for (std::unique_ptr<CPieceLmx2>& gem : row)
            gem.reset();
    // No pointer may outlive the gems it pointed at.
    mSelectedPiece = nullptr;
    mSwapPiece1 = nullptr;
    mSwapPiece2 = nullptr;
    mTipGem = nullptr;
}

void CBoardLmx2::ForgetGem(const CPieceLmx2* gem) {
    if (mSelectedPiece == gem)
        mSelectedPiece = nullptr;
    if (mSwapPiece1 == gem)
        mSwapPiece1 = nullptr;
    if (mSwapPiece2 == gem)
        mSwapPiece2 = nullptr;
    if (mTipGem == gem)
        mTipGem = nullptr;
}

void CBoardLmx2::DeleteGemAt(int col, int row) {
    std::unique_ptr<CPieceLmx2>& gem = mGrid[row][col];
    if (!gem)
        return;
    // Must run before the reset: afterwards get() returns null, which would match no borrowed
    // pointer to this gem and leave it dangling.
    ForgetGem(gem.get());
    gem.reset();
}

} // namespace Nuzo
