#pragma once
// The real program with a classic board on the headless renderer, for tests
// of what the board draws: a game started and idle, a frame drawn without an
// update, and a calm position with every cosmetic generator seeded.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/core/MTRand.h"
#include "source/board/BoardServices.h"
#include "source/board/CBoardLmx2.h"
#include "source/board/Hyperspace.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/board/BoardTestSupport.h"
#include "tests/source/interface/GoldenPng.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ZrTest {

// No run anywhere: (col + 3 * row) mod 7, with a few colours swapped in.
inline const BoardRows kCalm = kStuckPosition;

class BoardDrawFixture : public GameAppFixture {
protected:
    // A game of the mode (0 classic, 1 action), shown and idle.
    Nuzo::CBoardLmx2& StartGame(int mode = 0) {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        app.mGameMode = mode;
        app.mFixedBoardSeed = 11;
        app.NewGame();
        board = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
        EXPECT_NE(board, nullptr);
        for (int frame = 0; frame < 400 && !(board->mShowState == Nuzo::Board::SHOW_SHOWN &&
                                             board->mState == Nuzo::CBoardLmx2::STATE_IDLE);
             ++frame)
            Frame();
        return *board;
    }

    // The frame as drawn now, with nothing updated: seeded states stay put.
    Nuzo::CapturedFrame DrawOnly() {
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        mPlatform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
        return ScreenShot();
    }

    // A calm position, no glint, no texts, every cosmetic generator seeded.
    void Settle() {
        SetGrid(*board, kCalm);
        board->mServices.StopOverlayTexts();
        board->mShards.clear();
        board->mEffects.clear();
        board->mLightnings.clear();
        board->mPointsWidgets.clear();
        board->mShakeAmount = 0;
        board->mShakeX = board->mShakeY = 0;
        board->mGlintActive = false;
        board->mGemLightAmount = 1;
        board->mState = Nuzo::CBoardLmx2::STATE_IDLE;
        board->mDisplayScore = board->mScore = 1234;
        board->mBarFill = 0.5f;
        Nuzo::gCommonMTRand.SRand(7);
        srandom(7);
    }

    void CheckGolden(const Nuzo::CapturedFrame& frame, const std::string& name) {
        const std::string difference =
            GoldenPng::Check(frame, (std::filesystem::path(ZR_BOARD_GOLDEN_DIR) / name).string(), 2);
        EXPECT_TRUE(difference.empty()) << name << ": " << difference;
    }

    // Ticks of the level change as the widget tree gives them, each drawn:
    // the board, then the tunnel above it.
    void RunTransition(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            board->Update();
            if (board->mHyperspace)
                board->mHyperspace->Update();
            DrawOnly();
        }
    }

    Nuzo::CBoardLmx2* board = nullptr;
};

} // namespace ZrTest
