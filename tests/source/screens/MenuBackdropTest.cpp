// The menu background and the title logo: the cross-fade from a game's
// backdrop, the logo's glint and its slide and fade.

#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/screens/BackgroundWidget.h"
#include "source/screens/SparklyLogo.h"
#include "tests/source/app/GameAppFixture.h"

namespace {

using Nuzo::BackgroundWidget;
using Nuzo::SparklyLogo;
using Nuzo::ZorORAre;

// Each test launches the whole game and then steps it by hand: Frame() moves the application on,
// while the logo tests call Update() on a logo of their own. Where a check follows a call with no
// Frame() between them, the change must already be made when the call returns.
class MenuBackdropTest : public ZrTest::GameAppFixture {
protected:
    // The load check is an EXPECT, since a function returning a reference cannot use ASSERT; after
    // a failed load the test still runs on.
    ZorORAre& LoadedGame() {
        ZorORAre& app = Launched();
        EXPECT_TRUE(RunUntilLoaded(app));
        for (int frame = 0; frame < 40; ++frame) Frame(); // the menu is in
        return app;
    }
    // The cast gives null if the slot holds nothing or another widget, and the result is
    // dereferenced unchecked, so call this only after LoadedGame().
    static BackgroundWidget& Backdrop(ZorORAre& app) {
        return *dynamic_cast<BackgroundWidget*>(app.mInterfaceWidgets[ZorORAre::SLOT_BACKDROP]);
    }
    // A game on screen with a backdrop of its own.
    void PlayWithBackdrop(ZorORAre& app) {
        auto* backdrop = new Nuzo::MemoryImage();
        backdrop->Create(320, 480, PIXEL_FORMAT_RGBA8888);
        bool isNew = false;
        // Boards share their backdrops, as the backdrop loader does.
        mGameBackdrop = app.SetSharedImage("backdrop-under-test", "", backdrop, &isNew);
        // Set before NewGame(), so that the game starts with a backdrop already in place.
        app.mBackgroundImagePortrait = mGameBackdrop;
        app.NewGame();
        for (int frame = 0; frame < 40; ++frame) Frame();
    }
    // A second reference beside the application's. The test releases it in its body, because a
    // fixture's members otherwise live on until after TearDown().
    Nuzo::SharedImageRef mGameBackdrop;
};

TEST_F(MenuBackdropTest, PausingAGameIntoTheOptionsCrossFadesFromItsBackdrop) {
    ZorORAre& app = LoadedGame();
    PlayWithBackdrop(app);
    BackgroundWidget& backdrop = Backdrop(app);
    // The board has put its level's backdrop in place by now.
    Nuzo::Image* gameBackdrop = static_cast<Nuzo::Image*>(app.mBackgroundImagePortrait);
    ASSERT_NE(gameBackdrop, nullptr);
    app.GotoInterfaceState(Nuzo::kStateOptionsOverGame);
    EXPECT_EQ(static_cast<Nuzo::Image*>(backdrop.mFadeFromImage), gameBackdrop);
    EXPECT_TRUE(backdrop.mTransactionTimerOpen) << "the fade holds the transaction";
    // Twelve frames bring the fade to about its middle. The 15 after them make 27, past its end,
    // when both the transaction count and the held image must be gone.
    for (int frame = 0; frame < 12; ++frame) Frame();
    EXPECT_NEAR(backdrop.TransactionProgress(), 0.5f, 0.1f);
    EXPECT_NE(static_cast<Nuzo::Image*>(backdrop.mFadeFromImage), nullptr);
    for (int frame = 0; frame < 15; ++frame) Frame();
    EXPECT_EQ(app.mTransactionCount, 0);
    EXPECT_EQ(static_cast<Nuzo::Image*>(backdrop.mFadeFromImage), nullptr) << "released with the transaction";
    app.mBackgroundImagePortrait.Release();
    mGameBackdrop.Release();
}

TEST_F(MenuBackdropTest, MovingBetweenMenusShowsTheBackgroundAtOnce) {
    ZorORAre& app = LoadedGame();
    BackgroundWidget& backdrop = Backdrop(app);
    EXPECT_TRUE(backdrop.mVisible);
    EXPECT_EQ(backdrop.mImage, Nuzo::IMAGE_MAINMENU_BKG_PORTRAIT);
    app.GotoInterfaceState(Nuzo::kStateOptionsFromMenu);
    EXPECT_EQ(static_cast<Nuzo::Image*>(backdrop.mFadeFromImage), nullptr);
    app.InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(backdrop.mImage, Nuzo::IMAGE_MAINMENU_BKG_LANDSCAPE) << "a turn sets the background up again";
    EXPECT_EQ(backdrop.mWidth, 480);
}

TEST_F(MenuBackdropTest, LeavingTheMenusForAGameHidesTheBackgroundWithoutFading) {
    ZorORAre& app = LoadedGame();
    BackgroundWidget& backdrop = Backdrop(app);
    // No frame runs before the check, so the hiding cannot wait for a transition.
    app.NewGame();
    EXPECT_FALSE(backdrop.mVisible);
}

TEST_F(MenuBackdropTest, TheLogoGlintsWhetherOrNotItMoves) {
    SparklyLogo logo;
    EXPECT_EQ(logo.mAlpha, 0.0f) << "invisible until it first moves";
    EXPECT_FALSE(logo.mClipping);
    logo.SetupForLayout(1);
    EXPECT_EQ(logo.mStarX, 129);
    logo.SetupForLayout(0);
    EXPECT_EQ(logo.mStarY, 1);
    // No slide or fade has been started, so the star has to advance on plain updates. The long run
    // takes the angles round many times, and each must wrap within one full turn.
    for (int tick = 0; tick < 5000; ++tick) {
        logo.Update();
        ASSERT_GE(logo.mStarAngle2, 0.0);
        ASSERT_LE(logo.mStarAngle2, 6.28318);
        ASSERT_LE(logo.mStarAngle1, 6.28318);
        ASSERT_LE(logo.mStarPhase, 1.0);
    }
}

TEST_F(MenuBackdropTest, TheLogoFadesOutAndASlideBringsItBack) {
    Nuzo::Widget parent;
    parent.Resize(0, 0, 320, 480);
    SparklyLogo logo;
    parent.AddWidget(&logo);
    // This is the resting place: the slide must end at this y of 13.
    logo.Resize(10, 13, 300, 150);
    logo.FadeOut(0.0f, 0.25f);
    // The logo ticks 100 times a second, so a fade of 0.25 s lasts 25 ticks: at tick 24 something
    // still shows, at 25 nothing does.
    for (int tick = 0; tick < 24; ++tick) logo.Update();
    EXPECT_GT(logo.mAlpha, 0.0f);
    logo.Update();
    EXPECT_EQ(logo.mAlpha, 0.0f) << "gone from tick 25 on";
    logo.SlideIn(Nuzo::TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    EXPECT_EQ(logo.mAlpha, 1.0f);
    EXPECT_TRUE(logo.mAlphaKeys.Empty()) << "the slide drops the fade";
    logo.Update();
    EXPECT_LT(logo.mY, 13) << "it comes in from above";
    // The slide's 0.5 s are 50 ticks; with the one above, 61 have run, so it has come to rest.
    for (int tick = 0; tick < 60; ++tick) logo.Update();
    EXPECT_EQ(logo.mY, 13);
    // The logo is declared after its parent and so is destroyed first; taken out here, it leaves
    // no dangling pointer in the parent.
    parent.RemoveWidget(&logo);
}

} // namespace
