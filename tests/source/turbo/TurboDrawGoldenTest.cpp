// The one-minute board drawn by the real program on the headless renderer,
// in seeded states: at rest with MENU and HINT in the one-minute layout, a
// swapping pair, the hint arrow, a hinted gem turning in the player's hold,
// matched gems flying into the flame they leave, the 8X multiplier with a
// multiplier gem, the special gems, fiery speed, "last hurrah", a Doz'a Ziz
// laser, a star gem's storm and a blast with its puffs and shards, in
// portrait and (all but the blast) in landscape.
// Each frame is compared with its reference screenshot, and probe pixels
// check what a player must see, so a wrong reference cannot hide a fault.

#include "NuzoAppFramework/app/Bridge.h"
#include "NuzoAppFramework/core/MTRand.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/interface/InterfaceButton.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboTimerLabel.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/turbo/TurboTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Nuzo::CapturedFrame;
using Nuzo::CBoardLmx3;
using Nuzo::CPieceLmx3;
using Nuzo::TRect;
using ZrTest::RectOf;

// No run anywhere: (col + 3 * row) mod 7, with a few colours swapped in.
const ZrTest::TurboRows kCalm = {"01234560", "34560123", "60123456", "23456012",
                                 "56012345", "12345601", "45601234", "01234560"};
// The calm position with four white gems in row 3: a run of four.
const ZrTest::TurboRows kFourWhite = {"01234560", "34560123", "60123456", "11116012",
                                      "56012345", "12345601", "45601234", "01234560"};

struct Rgb {
    int r, g, b;
};

Rgb PixelOf(const CapturedFrame& frame, int x, int y) {
    const std::uint8_t* p = frame.PixelAt(x, y);
    return {p[0], p[1], p[2]};
}

int Brightness(Rgb c) { return c.r + c.g + c.b; }

// Whether a pixel differs clearly between two frames: in brightness, or in
// one channel, as an orange bolt over the grey steel of the grid's frame
// does at about the steel's brightness.
bool DiffersClearly(Rgb p, Rgb q) {
    constexpr int kClear = 90;
    return std::abs(Brightness(p) - Brightness(q)) > kClear || std::abs(p.r - q.r) > kClear ||
           std::abs(p.g - q.g) > kClear || std::abs(p.b - q.b) > kClear;
}

// How many pixels of the box differ clearly between two frames.
int ChangedPixels(const CapturedFrame& a, const CapturedFrame& b, int x0, int y0, int w, int h) {
    int changed = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) changed += DiffersClearly(PixelOf(a, x, y), PixelOf(b, x, y));
    return changed;
}

class TurboDrawGoldenTest : public ZrTest::GameAppFixture {
protected:
    CBoardLmx3& StartGame() {
        Nuzo::ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        app.mTurboServices->SetOnline(&online);
        app.mFixedBoardSeed = 21;
        app.mGameMode = Nuzo::ZorORAre::kModeOneMinute;
        // The backdrop is a cosmetic choice of the shared generator.
        Nuzo::gCommonMTRand.SRand(3);
        app.NewGame();
        board = dynamic_cast<CBoardLmx3*>(app.mBoard);
        EXPECT_NE(board, nullptr);
        for (int frame = 0; frame < 400 && board->mShowState != Nuzo::Board::SHOW_SHOWN; ++frame)
            Frame();
        // Past the intro texts, before the game's own moves change anything.
        for (int frame = 0; frame < 120; ++frame)
            Frame();
        EXPECT_GE(board->mBackdropIndex, 12);
        EXPECT_LE(board->mBackdropIndex, 17);
        return *board;
    }

    // Game updates as the application runs them, one an update step: the
    // flight of matched gems follows the steps.
    void Updates(int count) {
        for (int i = 0; i < count; ++i) {
            ++Nuzo::ZorORAre::Instance()->mUpdateCount;
            board->DoUpdate();
        }
    }

    void TearDown() override {
        if (mApp)
            mApp->mTurboServices->SetOnline(nullptr);
        GameAppFixture::TearDown();
    }

    CapturedFrame DrawOnly() {
        ::NuzoAppBridge_GraphicsLock();
        ::NuzoAppBridge_Draw();
        mPlatform->View().SwapBuffers();
        ::NuzoAppBridge_GraphicsUnlock();
        return ScreenShot();
    }

    // A calm position with no effects, texts, shine or hint; known score,
    // clock and multiplier; every cosmetic generator seeded.
    void Settle() {
        CBoardLmx3& b = *board;
        ZrTest::SetTurboGrid(b, kCalm);
        b.mServices.BoardHost().StopOverlayTexts();
        b.mEffectsManager.Clear();
        b.mPointsManager.mPoints.clear();
        b.mSpecialDrawList.clear();
        b.mShine = false;
        b.mFieryTimer = 0;
        b.mTimeUp = false;
        b.mWarningFlash = false;
        b.mSpeedChain = 0;
        b.mPointMultiplier = 1;
        b.mMultiplierColor = -1;
        b.mDispPoints = b.mPoints = 1234;
        b.mLevelBarPct = 0.5f;
        b.mEndSpecialCount = 0;
        // Counters that the loading time would otherwise decide.
        b.mUpdateCnt = 600;
        b.mGameTicks = CBoardLmx3::kClockDelay + 150;
        b.mEffectsManager.mUpdateCnt = 0;
        b.UpdateBarLabel();
        Nuzo::gCommonMTRand.SRand(7);
        srandom(7);
    }

    // The seeded states drawn in both orientations, each from a calm board.
    void ShowSwap() {
        Settle();
        ASSERT_TRUE(board->NormalTrySwap(board->At(4, 4), 4, 5, false, false));
        for (int tick = 0; tick < 12; ++tick)
            board->UpdateSwapping();
    }
    void ShowHint() {
        Settle();
        CPieceLmx3* hinted = board->At(2, 3);
        hinted->mFlashTimer = 200;
        hinted->mFlashCount = 18;
        hinted->mHintDirCol = 1;
        board->mHintedPiece = hinted;
    }
    void ShowLastHurrah() {
        Settle();
        board->mTimeUp = true;
        board->mEndSpecialCount = 2;
        board->UpdateBarLabel();
        EXPECT_EQ(board->mTimerLabel->mText, L"last hurrah");
    }
    // The first laser 14 ticks out of the cat's eye, on its way to the upper
    // left gem.
    void ShowDozaZizLaser() {
        Settle();
        CBoardLmx3& b = *board;
        b.mDozaZizActive = true;
        b.mDozaZizState = 4;
        b.mBlackHoleScale = 1.4f;
        b.mDozHeadScale = 1.0f;
        b.mEyeFlareScale = 0.5f;
        b.FireDozLaser();
        for (int tick = 0; tick < 14; ++tick) {
            CBoardLmx3::DozLaser& laser = b.mDozLasers.back();
            laser.mExtend = std::min(laser.mExtend + 0.1f, 1.0f);
            if (laser.mExtend >= 1) {
                laser.mX += laser.mSpeed * laser.mDirX;
                laser.mY += laser.mSpeed * laser.mDirY;
            }
        }
    }
    void EndDozaZiz() {
        board->mDozaZizActive = false;
        board->mDozLasers.clear();
    }
    // The hinted gem of ShowHint held by the player, seven cels into its turn.
    void ShowHintedGemTurning() {
        ShowHint();
        CPieceLmx3* hinted = board->mHintedPiece;
        hinted->mAnimFrame = 1;
        board->mSelectedPiece = hinted;
        hinted->mSelected = true;
        while (hinted->mAnimFrame != 8)
            Updates(1);
        board->mPointsManager.mPoints.clear();
    }
    // Four white gems matched in row 3: the flame stays in column 1 and the
    // three others fly into it, shrinking, nine update steps on. Returns
    // how many pixels of the row the flight changes: the frame drawn with
    // the three gems put back on their cells against the one in flight.
    int ShowFlyIn() {
        Settle();
        ZrTest::SetTurboGrid(*board, kFourWhite);
        board->At(3, 1)->mMovedStamp = board->mUpdateCnt;
        EXPECT_EQ(board->FindSets(false, nullptr, nullptr), 1);
        Updates(9);
        board->mPointsManager.mPoints.clear();
        board->mEffectsManager.Clear();
        EXPECT_TRUE(board->At(3, 1)->IsFlagSet(CPieceLmx3::FLAG_FLAME));
        EXPECT_GT(board->At(3, 0)->mX, 5.0f) << "from the left";
        EXPECT_LT(board->At(3, 3)->mX, 110.0f) << "from two cells to the right";
        float flown[4];
        for (int col : {0, 2, 3}) {
            flown[col] = board->At(3, col)->mX;
            board->At(3, col)->mX = static_cast<float>(col * 40);
        }
        const CapturedFrame home = DrawOnly();
        for (int col : {0, 2, 3})
            board->At(3, col)->mX = flown[col];
        const CapturedFrame flying = DrawOnly();
        const int gridX = board->mGridRect.mX, gridY = board->mGridRect.mY;
        if (board->mLandscape)
            return ChangedPixels(home, flying, 320 - gridY - 4 * 40, gridX, 40, 160);
        return ChangedPixels(home, flying, gridX, gridY + 3 * 40, 160, 40);
    }
    // A star gem's storm four updates old: four bolts along its row and four
    // down its column, and the busy board's pulse.
    void ShowStarStorm() {
        Settle();
        CPieceLmx3* star = board->At(3, 3);
        board->Laserify(star);
        board->mLightningStorms.push_back(std::make_unique<Nuzo::LightningStorm>(board, star, 2));
        for (int update = 0; update < 4; ++update)
            board->mLightningStorms.back()->Update();
        ASSERT_EQ(board->mLightningStorms.back()->mLightnings.size(), 8u);
    }
    void EndStarStorm() {
        board->ClearStorms();
        board->mSpecialDrawList.clear();
    }

    void CheckGolden(const CapturedFrame& frame, const std::string& name) {
        const std::string difference =
            ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_TURBO_GOLDEN_DIR) / name).string(), 2);
        EXPECT_TRUE(difference.empty()) << name << ": " << difference;
    }

    ZrTest::RecordingTurboOnline online;
    CBoardLmx3* board = nullptr;
};

// Cell centre on the portrait screen (grid at 0, 45).
int CellX(int col) { return col * 40 + 20; }
int CellY(int row) { return 45 + row * 40 + 20; }

TEST_F(TurboDrawGoldenTest, PortraitStates) {
    CBoardLmx3& b = StartGame();
    ASSERT_EQ(b.mShowState, Nuzo::Board::SHOW_SHOWN);
    EXPECT_EQ(b.mGridRect.mX, 0);
    EXPECT_EQ(b.mGridRect.mY, 45);
    ASSERT_NE(b.mMenuButton, nullptr);
    ASSERT_NE(b.mHintButton, nullptr);

    Settle();
    const CapturedFrame rest = DrawOnly();
    CheckGolden(rest, "rest.png");
    // MENU and HINT at their own size in the corners under the bar, the
    // timer over the bar.
    EXPECT_EQ(RectOf(*b.mMenuButton), TRect<int>(10, 432, 88, 36));
    EXPECT_EQ(RectOf(*b.mHintButton), TRect<int>(222, 432, 88, 36));
    EXPECT_EQ(RectOf(*b.mTimerLabel), b.mBarRect);
    b.mMenuButton->SetVisible(false);
    b.mHintButton->SetVisible(false);
    const CapturedFrame bare = DrawOnly();
    b.mMenuButton->SetVisible(true);
    b.mHintButton->SetVisible(true);
    EXPECT_GT(ChangedPixels(bare, rest, 10, 432, 88, 36), 300) << "MENU drawn in its place";
    EXPECT_GT(ChangedPixels(bare, rest, 222, 432, 88, 36), 300) << "HINT drawn in its place";
    // The gems of the calm position in their colours, sampled by brightness
    // order: a white gem is brighter than the blue one beside it.
    EXPECT_GT(Brightness(PixelOf(rest, CellX(1), CellY(0))), Brightness(PixelOf(rest, CellX(2), CellY(0))) + 100);
    int whiteInScore = 0;
    for (int y = 12; y < 32; ++y)
        for (int x = 30; x < 100; ++x)
            whiteInScore += Brightness(PixelOf(rest, x, y)) > 700;
    EXPECT_GT(whiteInScore, 20) << "the score is drawn";

    ShowSwap();
    const CapturedFrame swap = DrawOnly();
    CheckGolden(swap, "swap.png");
    EXPECT_GT(ChangedPixels(rest, swap, 4 * 40, 45 + 4 * 40, 80, 40), 200) << "the pair is drawn mid-swap";
    EXPECT_EQ(ChangedPixels(rest, swap, 0, 45, 120, 120), 0) << "nothing else moves";

    ShowHint();
    const CapturedFrame hint = DrawOnly();
    CheckGolden(hint, "hint.png");
    // The arrows bob above the hinted gem and its partner.
    EXPECT_GT(ChangedPixels(rest, hint, 3 * 40, 45 + 2 * 40 - 25, 40, 30), 30) << "arrow over the gem";
    EXPECT_GT(ChangedPixels(rest, hint, 4 * 40, 45 + 2 * 40 - 25, 40, 30), 30) << "arrow over its partner";

    Settle();
    b.mPointMultiplier = 8;
    b.mMultiplierColor = 3;
    b.At(5, 2)->SetFlag(CPieceLmx3::FLAG_MULTIPLIER, true);
    b.At(6, 6)->SetFlag(CPieceLmx3::FLAG_COIN, true);
    b.Flamify(b.At(1, 1));
    b.Laserify(b.At(3, 6));
    b.Hypergemify(b.At(6, 1));
    const CapturedFrame specials = DrawOnly();
    CheckGolden(specials, "multiplier_8x.png");
    // The 8X puck replaces the 1X badge above the grid's right end.
    EXPECT_GT(ChangedPixels(rest, specials, 277, 0, 43, 40), 100) << "the 8X puck";
    EXPECT_GT(ChangedPixels(rest, specials, 2 * 40, 45 + 5 * 40, 40, 40), 100) << "the multiplier gem";
    EXPECT_GT(ChangedPixels(rest, specials, 1 * 40, 45 + 6 * 40, 40, 40), 200) << "the hypercube";
    EXPECT_GT(ChangedPixels(rest, specials, 6 * 40, 45 + 3 * 40, 40, 40), 100) << "the star gem";
    EXPECT_GT(ChangedPixels(rest, specials, 6 * 40 + 10, 45 + 6 * 40 + 10, 20, 20), 40) << "the coin";

    Settle();
    b.mFieryTimer = 0.5f;
    b.UpdateBarLabel();
    const CapturedFrame fiery = DrawOnly();
    CheckGolden(fiery, "fiery_speed.png");
    // The grid glows orange: red rises everywhere over it.
    int redder = 0;
    for (int row = 0; row < 8; ++row)
        redder += PixelOf(fiery, CellX(row), CellY(row)).r >= PixelOf(rest, CellX(row), CellY(row)).r;
    EXPECT_EQ(redder, 8);
    EXPECT_GT(PixelOf(fiery, 2, 45 + 2).r, PixelOf(rest, 2, 45 + 2).r + 30);

    ShowHintedGemTurning();
    const CapturedFrame turning = DrawOnly();
    CheckGolden(turning, "hint_turning.png");
    // The held gem shows cel 8 of its turn instead of the face-on cel 0.
    b.mHintedPiece->mAnimFrame = 0;
    const CapturedFrame faceOn = DrawOnly();
    EXPECT_GT(ChangedPixels(faceOn, turning, 3 * 40 + 4, 45 + 2 * 40 + 4, 32, 32), 20) << "the hinted gem turns";

    EXPECT_GT(ShowFlyIn(), 100) << "the gems are drawn on their way";
    CheckGolden(DrawOnly(), "fly_in.png");

    ShowLastHurrah();
    const CapturedFrame hurrah = DrawOnly();
    CheckGolden(hurrah, "last_hurrah.png");
    EXPECT_GT(ChangedPixels(rest, hurrah, 0, b.mBarRect.mY - 10, 120, b.mBarRect.mHeight + 20), 30)
        << "the label changes on the bar";

    ShowDozaZizLaser();
    const CapturedFrame laser = DrawOnly();
    CheckGolden(laser, "doza_ziz_laser.png");
    EXPECT_GT(ChangedPixels(rest, laser, 100, 45 + 100, 120, 120), 3000) << "the cat head over the grid";
    const Nuzo::CBoardLmx3::DozLaser& shot = b.mDozLasers.back();
    EXPECT_GT(ChangedPixels(rest, laser, static_cast<int>(shot.mX) - 5, 45 + static_cast<int>(shot.mY) - 5, 10, 10), 20)
        << "the laser on its way to the upper left gem";
    EndDozaZiz();

    Settle();
    b.Flamify(b.At(3, 3));
    b.At(3, 3)->mSpecialDelay = 0;
    CPieceLmx3* flame = b.At(3, 3);
    b.ExplodeAt(flame, 3 * 40 + 20, 3 * 40 + 20);
    EXPECT_EQ(b.mEffectsManager.Count(Nuzo::EffectLmx3::KIND_SHARD), 40u) << "five shards from each neighbour";
    EXPECT_GT(b.mEffectsManager.Count(Nuzo::EffectLmx3::KIND_PUFF), 60u);
    for (int tick = 0; tick < 14; ++tick)
        b.mEffectsManager.Update();
    b.mPointsManager.mPoints.clear();
    const CapturedFrame blast = DrawOnly();
    CheckGolden(blast, "blast.png");
    int bright = 0;
    for (int y = CellY(3) - 50; y < CellY(3) + 50; ++y)
        for (int x = CellX(3) - 50; x < CellX(3) + 50; ++x)
            bright += Brightness(PixelOf(blast, x, y)) > 600;
    EXPECT_GT(bright, 100) << "puffs light the blast";
    // Under the pause cover the puffs and shards fade with the gems.
    b.mEffectsManager.mAlpha = 0.05f;
    const CapturedFrame covered = DrawOnly();
    int coveredBright = 0;
    for (int y = CellY(3) - 50; y < CellY(3) + 50; ++y)
        for (int x = CellX(3) - 50; x < CellX(3) + 50; ++x)
            coveredBright += Brightness(PixelOf(covered, x, y)) > 600;
    EXPECT_LT(coveredBright, bright / 10) << "the puffs fade under the cover";
    b.mEffectsManager.mAlpha = 1;
}

// The Vevarez Iriri's sweep: the birds have met over the gem and fly back
// out along the diagonals with their rainbow trails; then the prestige with
// the burning vevarez and the rising feathers.
TEST_F(TurboDrawGoldenTest, VevarezSweepAndPrestige) {
    CBoardLmx3& b = StartGame();
    Settle();
    const CapturedFrame rest = DrawOnly();
    b.TriggerIriri(b.At(3, 3), false, 2);
    for (int tick = 0; tick < 63 + 30; ++tick)
        b.UpdateVevarezExplosion();
    ASSERT_EQ(b.mVevarezPhase, 2);
    b.mRainbowRipples.clear();
    b.mRippleActive = false;
    b.mSmokeTrails.clear();
    b.mSmokeTrailActive = false;
    b.mEffectsManager.Clear();
    b.mPointsManager.mPoints.clear();
    const CapturedFrame sweep = DrawOnly();
    CheckGolden(sweep, "vevarez_sweep.png");
    // Each trail is a band of rainbow colours from the gem's centre out to
    // its bird, over the gems: pixels along each diagonal change colour.
    const auto tinted = [&](int dx, int dy) {
        int n = 0;
        for (int t = 30; t < 90; ++t) {
            const Rgb a = PixelOf(rest, CellX(3) + dx * t, CellY(3) + dy * t);
            const Rgb c = PixelOf(sweep, CellX(3) + dx * t, CellY(3) + dy * t);
            n += std::abs(a.r - c.r) + std::abs(a.g - c.g) + std::abs(a.b - c.b) > 60;
        }
        return n;
    };
    for (auto [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}})
        EXPECT_GT(tinted(dx, dy), 30) << "the trail along the diagonal " << dx << "," << dy;
    // The grid is dimmed while the sweep runs, but a gem off the diagonals
    // stays: the red gem of the top row.
    const Rgb offDiagonal = PixelOf(sweep, CellX(3), CellY(0));
    EXPECT_GT(offDiagonal.r, offDiagonal.g + 40) << "the red gem off the diagonals";
    EXPECT_LT(Brightness(PixelOf(sweep, CellX(1), CellY(0))), Brightness(PixelOf(rest, CellX(1), CellY(0))))
        << "the grid dims while the board is busy";
    b.mVevarezExplosionActive = false;
    b.mVevarezPhase = 0;

    Settle();
    b.StartPrestige();
    for (int tick = 0; tick < 400 + 120; ++tick)
        b.UpdateVevarezPristige();
    ASSERT_EQ(b.mPrestigeState, 2);
    b.mRainbowRipples.clear();
    b.mRippleActive = false;
    const CapturedFrame prestige = DrawOnly();
    CheckGolden(prestige, "vevarez_prestige.png");
    EXPECT_GT(ChangedPixels(rest, prestige, 100, 45 + 60, 120, 200), 3000) << "the vevarez over the grid";
    b.mPrestigeShown = false;
    b.mPrestigeState = CBoardLmx3::PRESTIGE_IDLE;
}

TEST_F(TurboDrawGoldenTest, LandscapeLayout) {
    CBoardLmx3& b = StartGame();
    ::NuzoAppBridge_GraphicsSetWorldRotation(90.0f);
    ::NuzoAppBridge_InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(b.mGridRect.mX, 137);
    EXPECT_EQ(b.mGridRect.mY, 0);
    // HINT high and MENU at the foot left of the grid, the timer between.
    EXPECT_EQ(RectOf(*b.mHintButton), TRect<int>(16, 116, 88, 36));
    EXPECT_EQ(RectOf(*b.mMenuButton), TRect<int>(16, 279, 88, 36));
    EXPECT_EQ(RectOf(*b.mTimerLabel), TRect<int>(60, 161, 0, 0));
    Settle();
    b.mPointMultiplier = 8;
    b.mMultiplierColor = 3;
    b.mFieryTimer = 0.5f;
    b.UpdateBarLabel();
    const CapturedFrame frame = DrawOnly();
    CheckGolden(frame, "landscape.png");
    // The shot is upright and 480 x 320, as the player sees the turned device.
    ASSERT_EQ(frame.width, 480);
    const auto at = [&](int lx, int ly) { return PixelOf(frame, lx, ly); };
    EXPECT_GT(Brightness(at(137 + 1 * 40 + 20, 0 * 40 + 24)), Brightness(at(137 + 2 * 40 + 20, 0 * 40 + 24)) + 100)
        << "white gem brighter than the blue one beside it";
    // The 8X puck sits left of the grid under the score.
    int puck = 0;
    for (int ly = 38; ly < 80; ++ly)
        for (int lx = 50; lx < 100; ++lx)
            puck += at(lx, ly).r > 150;
    EXPECT_GT(puck, 100) << "the red 8X puck";

    // The states of the portrait screenshots, in landscape: pixels changed
    // in a box of the picture, (lx, ly) to (lx + w, ly + h), cut to the screen.
    Settle();
    const CapturedFrame calm = DrawOnly();
    const auto changed = [&](const CapturedFrame& shot, int lx, int ly, int w, int h) {
        w = std::min(w + std::min(lx, 0), 480 - std::max(lx, 0));
        h = std::min(h + std::min(ly, 0), 320 - std::max(ly, 0));
        lx = std::max(lx, 0);
        ly = std::max(ly, 0);
        return ChangedPixels(calm, shot, lx, ly, w, h);
    };
    const int gridX = 137;
    ShowSwap();
    const CapturedFrame swap = DrawOnly();
    CheckGolden(swap, "swap_landscape.png");
    EXPECT_GT(changed(swap, gridX + 4 * 40, 4 * 40, 80, 40), 200) << "the pair is drawn mid-swap";
    EXPECT_EQ(changed(swap, gridX, 0, 120, 120), 0) << "nothing else moves";

    ShowHint();
    const CapturedFrame hint = DrawOnly();
    CheckGolden(hint, "hint_landscape.png");
    EXPECT_GT(changed(hint, gridX + 3 * 40, 2 * 40 - 25, 40, 30), 30) << "arrow over the gem";
    EXPECT_GT(changed(hint, gridX + 4 * 40, 2 * 40 - 25, 40, 30), 30) << "arrow over its partner";

    ShowLastHurrah();
    const CapturedFrame hurrah = DrawOnly();
    CheckGolden(hurrah, "last_hurrah_landscape.png");
    // The upright bar is too narrow: the label stands beside the grid,
    // centred on (60, 161) under the HINT button.
    EXPECT_GT(changed(hurrah, 6, 152, 110, 20), 30) << "the label changes beside the grid";

    EXPECT_GT(ShowFlyIn(), 100) << "the gems are drawn on their way";
    CheckGolden(DrawOnly(), "fly_in_landscape.png");

    // The bolts run past the grid's right edge towards the bar.
    ShowStarStorm();
    const CapturedFrame storm = DrawOnly();
    CheckGolden(storm, "star_storm_landscape.png");
    // Bolts ending at the grid's edge (as in portrait) would stop at 325.
    EXPECT_GT(changed(storm, gridX + 324, 3 * 40 - 5, 16, 50), 0) << "bolts over the frame beside the bar";
    EXPECT_GT(changed(storm, gridX + 3 * 40 + 10, 200, 20, 100), 100) << "bolts down the column";
    EndStarStorm();

    ShowDozaZizLaser();
    const CapturedFrame laser = DrawOnly();
    CheckGolden(laser, "doza_ziz_laser_landscape.png");
    EXPECT_GT(changed(laser, gridX + 100, 100, 120, 120), 3000) << "the cat head over the grid";
    const CBoardLmx3::DozLaser& shot = b.mDozLasers.back();
    EXPECT_GT(changed(laser, gridX + static_cast<int>(shot.mX) - 5, static_cast<int>(shot.mY) - 5, 10, 10), 20)
        << "the laser on its way to the upper left gem";
    EndDozaZiz();

    // The Vevarez sweep in landscape: the trails start at the gem's cell of
    // the grid, wherever the grid sits.
    Settle();
    const CapturedFrame rest = DrawOnly();
    b.TriggerIriri(b.At(3, 3), false, 5);
    for (int tick = 0; tick < 63 + 30; ++tick)
        b.UpdateVevarezExplosion();
    b.mRainbowRipples.clear();
    b.mRippleActive = false;
    b.mSmokeTrails.clear();
    b.mSmokeTrailActive = false;
    b.mEffectsManager.Clear();
    b.mPointsManager.mPoints.clear();
    const CapturedFrame sweep = DrawOnly();
    CheckGolden(sweep, "vevarez_sweep_landscape.png");
    const int cx = 137 + 3 * 40 + 20, cy = 3 * 40 + 20;
    for (auto [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{1, 1}, std::pair{-1, 1}}) {
        int tinted = 0;
        for (int t = 30; t < 90; ++t) {
            const Rgb before = PixelOf(rest, cx + dx * t, cy + dy * t);
            const Rgb after = PixelOf(sweep, cx + dx * t, cy + dy * t);
            tinted += std::abs(before.r - after.r) + std::abs(before.g - after.g) + std::abs(before.b - after.b) > 60;
        }
        EXPECT_GT(tinted, 30) << "the trail along the diagonal " << dx << "," << dy;
    }
    b.mVevarezExplosionActive = false;
    b.mVevarezPhase = 0;
}

} // namespace

// Three boosts bought and a rare gem in the fourth slot: each stands clear
// of the others, of MENU, HINT and the grid, and on the screen, upright and
// turned.
TEST_F(TurboDrawGoldenTest, BoostBadgesClearOfEachOtherAndTheButtons) {
    CBoardLmx3& b = StartGame();
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape) {
            ::NuzoAppBridge_GraphicsSetWorldRotation(90.0f);
            ::NuzoAppBridge_InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
            for (int frame = 0; frame < 30; ++frame)
                Frame();
        }
        Settle();
        b.mBoostsRequested = (1u << 0) | (1u << 2) | (1u << 4) | (1u << CBoardLmx3::RARE_DAROZIDIR);
        const TRect<int> screen(0, 0, landscape ? 480 : 320, landscape ? 320 : 480);
        std::vector<TRect<int>> badges;
        for (int slot = 0; slot < 4; ++slot) {
            TRect<int> badge = b.BoostSlotRect(slot);
            badge.mX += b.mGridRect.mX;
            badge.mY += b.mGridRect.mY;
            SCOPED_TRACE("slot " + std::to_string(slot));
            EXPECT_FALSE(badge.Intersects(RectOf(*b.mMenuButton)));
            EXPECT_FALSE(badge.Intersects(RectOf(*b.mHintButton)));
            EXPECT_FALSE(badge.Intersects(b.mGridRect));
            EXPECT_TRUE(screen.Contains(badge.mX, badge.mY) &&
                        screen.Contains(badge.mX + badge.mWidth - 1, badge.mY + badge.mHeight - 1));
            for (const TRect<int>& other : badges)
                EXPECT_FALSE(badge.Intersects(other));
            badges.push_back(badge);
        }
        CheckGolden(DrawOnly(), landscape ? "boost_badges_landscape.png" : "boost_badges.png");
    }
}

// The deal: the top row still 30 px above the grid, on its way in. Nothing
// of it shows over the score and the multiplier, where the same row far
// above the screen leaves the header as it is; inside the grid it shows.
TEST_F(TurboDrawGoldenTest, GemsFallingInStayUnderTheGridsTopEdge) {
    CBoardLmx3& b = StartGame();
    Settle();
    const auto topRowAt = [&](float y) {
        for (int col = 0; col < CBoardLmx3::kGrid; ++col) {
            b.At(0, col)->mY = y;
            b.At(0, col)->mFallVelocity = 4;
        }
        return DrawOnly();
    };
    const CapturedFrame farAbove = topRowAt(-300);
    const CapturedFrame fallingIn = topRowAt(-30);
    CheckGolden(fallingIn, "falling_in.png");
    const int top = b.mGridRect.mY;
    EXPECT_EQ(ChangedPixels(farAbove, fallingIn, 0, 0, 320, top), 0) << "over the header";
    EXPECT_GT(ChangedPixels(farAbove, fallingIn, 0, top, 320, 10), 100) << "under the grid's top edge";
}
