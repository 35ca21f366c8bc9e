// The slider and check box of the options screen, and the screen itself in
// the real application: what the controls report, where the buttons lead,
// the music switch at its threshold, the volumes reaching the sound and the
// profile and surviving a restart, and the screen's look.

#include "source/interface/LabelWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/profile/Profile.h"
#include "source/screens/OptionsDialog.h"
#include "tests/source/screens/ScreenTestSupport.h"

#include <vector>

namespace {

using Nuzo::OptionsCheckbox;
using Nuzo::OptionsDialog;
using Nuzo::OptionsSlider;
using Nuzo::ZorORAre;

// What the slider reported, and whether it said it was dragging then.
struct Report {
    // Compared exactly by operator==, so the expected values must be ones the slider reaches
    // without rounding, such as 61 / 244 = 0.25.
    double value;
    bool dragging;
    bool operator==(const Report& other) const { return value == other.value && dragging == other.dragging; }
};

// The slider takes its listener in the constructor, so the pointer back to the slider can only be
// set afterwards. It must be set before the first report, because SliderVal reads mDragging
// through it without a check.
struct RecordingSlider : Nuzo::SliderListener {
    void SliderVal(int, double value) override { reports.push_back({value, slider->mDragging}); }
    OptionsSlider* slider = nullptr;
    std::vector<Report> reports;
};

Nuzo::_Touch At(float x) {
    Nuzo::_Touch touch;
    touch.mX = x;
    touch.mY = 20.0f;
    return touch;
}

// The tests reach the dialog in two ways: some call its listener methods directly, as a control
// would, and others send touches through the application. Both need the loaded game, which owns
// the dialog.
class OptionsDialogTest : public ZrTest::ScreenFixture {
protected:
    // Slot 6 must hold the options dialog; otherwise the cast gives null and the dereference
    // fails.
    OptionsDialog& Options(ZorORAre& app) { return *dynamic_cast<OptionsDialog*>(app.mInterfaceWidgets[6]); }
};

TEST_F(OptionsDialogTest, TheSliderReportsATapTwiceAGrabOnceAndADragOnlyWhenItChanges) {
    Loaded(); // the ball's image gives the slider its proportions
    // A touch off the ball sets the value to x / width, so 61 on a width of 244 gives 0.25,
    // reported at once and again on release. A touch on the ball changes nothing by itself. In the
    // long drag, 310 passes the right end and reports 1.0, 400 is still 1.0 and stays silent, -50
    // reports 0.0, and -60 is silent again. With no track to move along, the last two sliders keep
    // their start value.
    struct Gesture {
        const char* what;
        int width;
        double start;
        std::vector<float> touches; // began, moved..., ended
        // Each list closes with a report whose dragging flag is false: the release reports the
        // final value even when nothing moved.
        std::vector<Report> expected;
    } gestures[] = {
        // Width 244, ball 44: the track is 200 and the ball at 0.5 spans 100 to 143.
        {"a tap on the track away from the ball", 244, 0.5, {61.0f, 61.0f}, {{0.25, true}, {0.25, false}}},
        {"a grab of the ball released unmoved", 244, 0.5, {110.0f, 110.0f}, {{0.5, false}}},
        {"a drag past both ends", 244, 0.5, {110.0f, 310.0f, 400.0f, -50.0f, -60.0f, -60.0f},
         {{1.0, true}, {0.0, true}, {0.0, false}}},
        {"a slider no wider than its ball", 30, 0.5, {20.0f, 200.0f, 200.0f}, {{0.5, false}}},
        {"a slider of no width", 0, 0.3, {60.0f, 90.0f, 90.0f}, {{0.3, false}}},
    };
    for (const Gesture& gesture : gestures) {
        // Declared before the slider, so that it outlives the slider that points to it.
        RecordingSlider listener;
        OptionsSlider slider(7, &listener);
        listener.slider = &slider;
        slider.Resize(0, 0, gesture.width, slider.mHeight);
        // The listener is already connected here, and the expected lists hold no entry for this
        // call: setting the value from code must not report.
        slider.SetValue(gesture.start);
        for (size_t i = 0; i < gesture.touches.size(); ++i) {
            Nuzo::_Touch touch = At(gesture.touches[i]);
            // The position in the list picks the call: the first touch begins, the last one ends,
            // and those between them move.
            if (i == 0) slider.TouchBegan(&touch);
            else if (i + 1 == gesture.touches.size()) slider.TouchEnded(&touch);
            else slider.TouchMoved(&touch);
        }
        EXPECT_EQ(listener.reports, gesture.expected) << gesture.what;
    }
}

TEST_F(OptionsDialogTest, TheCheckBoxTogglesOnTheTouchWithOrWithoutAListener) {
    struct Recording : Nuzo::CheckboxListener {
        // Packs both arguments into one number: id 8 gives 81 when checked and 80 when cleared.
        void CheckboxChecked(int id, bool checked) override { reports.push_back(id * 10 + checked); }
        std::vector<int> reports;
    } listener;
    OptionsCheckbox box(8, &listener), lonely(8, nullptr);
    Nuzo::_Touch touch = At(5.0f);
    box.TouchBegan(&touch);
    box.TouchEnded(&touch);
    box.TouchBegan(&touch);
    EXPECT_EQ(listener.reports, (std::vector<int>{81, 80})) << "moving and lifting report nothing";
    // Two touches have left the box clear, so this is a real change, and only the second argument
    // keeps it quiet.
    box.SetChecked(true, false);
    EXPECT_EQ(listener.reports.size(), 2u) << "setting without notice reports nothing";
    lonely.TouchBegan(&touch);
    EXPECT_TRUE(lonely.IsChecked());
}

TEST_F(OptionsDialogTest, ButtonsLeadByTheStateTheScreenShowsIn) {
    // The targets are worked out from the arguments alone, so no game is launched. The two rows
    // for state 4 differ only in game mode, which changes the help target from 7 to 12 and leaves
    // the other two as they were.
    struct Row {
        int state;
        int gameMode;
        int back, help, scores;
    } rows[] = {
        {3, 0, 2, 6, 13},   {4, 0, 21, 7, 14},  {4, 9, 21, 12, 14}, {5, 9, 21, 12, 14},
        {31, 9, 19, 32, 33}, {35, 9, 34, 36, 37},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OptionsDialog::BackTarget(row.state), row.back) << row.state;
        EXPECT_EQ(OptionsDialog::HelpTarget(row.state, row.gameMode), row.help) << row.state;
        EXPECT_EQ(OptionsDialog::ScoresTarget(row.state), row.scores) << row.state;
    }
}

TEST_F(OptionsDialogTest, TheMusicSwitchesAtItsThresholdAndTheLabelAndProfileFollow) {
    ZorORAre& app = Loaded();
    Goto(app, Nuzo::kStateOptionsFromMenu);
    OptionsDialog& options = Options(app);
    ASSERT_TRUE(app.mAudioSetup.IsOwnMusicAllowed()) << "nothing else plays: the game's music is on";
    // The order matters, because each step starts from the switch as the last one left it. At
    // exactly 0.01 the switch keeps its position: it stays off after 0.0 and on after 0.5. A lower
    // value, 0.005, turns it off and a higher one, 0.02, turns it on.
    struct Step {
        double value;
        bool on;
    } steps[] = {{0.0, false}, {0.01, false}, {0.5, true}, {0.01, true}, {0.005, false}, {0.02, true}};
    for (const Step& step : steps) {
        options.SliderVal(OptionsDialog::SLIDER_MUSIC, step.value);
        EXPECT_EQ(app.mAudioSetup.IsOwnMusicAllowed(), step.on) << step.value;
        EXPECT_EQ(options.mMusicLabel->mText, step.on ? L"Game Music" : L"Game Music (off)") << step.value;
        EXPECT_EQ(app.mProfile->mMusicOff, step.on ? 0 : 1) << step.value;
        // The volume is kept even when the value switches the music off.
        EXPECT_DOUBLE_EQ(app.GetMusicVolume(), step.value);
        EXPECT_DOUBLE_EQ(app.mProfile->mMusicVolume, step.value);
    }
    // Switched off from elsewhere while shown: the slider drops and the profile records it.
    options.SliderVal(OptionsDialog::SLIDER_MUSIC, 0.4);
    app.EnableMusic(false);
    // The change was made behind the dialog's back, so a frame is run before looking at what the
    // dialog shows.
    Frame();
    EXPECT_EQ(app.mProfile->mMusicOff, 1);
    EXPECT_EQ(options.mMusicSlider->mValue, 0.0);
    EXPECT_EQ(options.mMusicLabel->mText, L"Game Music (off)");
}

TEST_F(OptionsDialogTest, FromTheMenuBackIsAloneAndOverAGameQuitAsksToSave) {
    ZorORAre& app = Loaded();
    Goto(app, Nuzo::kStateOptionsFromMenu);
    OptionsDialog& options = Options(app);
    EXPECT_FALSE(options.mQuitButton->mVisible);
    EXPECT_FALSE(options.mRestartButton->mVisible);
    EXPECT_EQ(options.mBackButton->mWidth, 300) << "BACK alone across the bottom in portrait";
    EXPECT_EQ(options.mAutoHintCheckbox->IsChecked(), app.mProfile->WantsHint(OptionsDialog::kAutoHint));
    // This clears the hint in the profile, which is why the box is found clear again when the
    // options open over the game below.
    options.CheckboxChecked(OptionsDialog::CHECKBOX_AUTO_HINT, false);
    EXPECT_FALSE(app.mProfile->WantsHint(OptionsDialog::kAutoHint));
    options.ButtonDepress(OptionsDialog::BUTTON_BACK);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
    Settle(app);

    app.mGameMode = ZorORAre::kModeClassic;
    // A fixed seed, so that the test does not depend on a random board.
    app.mFixedBoardSeed = 3;
    app.NewGame();
    Settle(app);
    Goto(app, 4);
    // The state was given as a bare 4; these two checks stop the test if the application or the
    // dialog took it for something else.
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateOptionsOverGame);
    ASSERT_EQ(options.mInterfaceState, Nuzo::kStateOptionsOverGame);
    EXPECT_TRUE(options.mQuitButton->mVisible);
    EXPECT_FALSE(options.mAutoHintCheckbox->IsChecked()) << "hint 6 done: the box is clear";
    EXPECT_EQ(options.mBackButton->mY, options.mQuitButton->mY) << "BACK and QUIT side by side";
    EXPECT_LT(options.mBackButton->mX, options.mQuitButton->mX);
    // QUIT only asks. The state changes with the answer, so both answers are tried, CANCEL first
    // because the other one ends the game.
    options.ButtonDepress(OptionsDialog::BUTTON_QUIT);
    Answer(app, ZorORAre::kButtonCancel);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateOptionsOverGame) << "CANCEL stays";
    options.ButtonDepress(OptionsDialog::BUTTON_QUIT);
    Answer(app, ZorORAre::kButtonDanger);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateMainMenu);
    Settle(app);
}

TEST_F(OptionsDialogTest, TouchedVolumesReachTheSoundAndSurviveARestart) {
    ZorORAre& app = Loaded();
    Goto(app, Nuzo::kStateOptionsFromMenu);
    OptionsDialog& options = Options(app);
    const Nuzo::CapturedFrame frame = Shot();
    EXPECT_EQ(Golden(frame, "options.png"), "");
    // Probes: the dimmed backdrop stays dark, the slider's ball shows.
    const OptionsSlider& sfx = *options.mSfxSlider;
    EXPECT_LT(ZrTest::ScreenFixture::Brightness(frame, 2, 470), 90) << "the backdrop is dimmed";
    // The ball is 44 across, so 22 from its left and top edges is its centre.
    EXPECT_GT(ZrTest::ScreenFixture::Brightness(frame, sfx.mX + sfx.BallX() + 22, sfx.mY + 22), 120) << "the ball";

    // A tap at a quarter of each slider's width.
    const float sfxY = static_cast<float>(sfx.mY + 22);
    // The tap has to miss the ball, since a touch on it would be a grab that leaves the value
    // alone. The half pixel keeps the point just inside the pixel aimed at, and the checks below
    // allow 0.01 for it.
    Touch(app, static_cast<float>(sfx.mX) + sfx.mWidth * 0.25f + 0.5f, sfxY);
    const OptionsSlider& music = *options.mMusicSlider;
    Touch(app, static_cast<float>(music.mX) + music.mWidth * 0.75f + 0.5f, static_cast<float>(music.mY + 22));
    // Copied out now, because app, options and the slider references all belong to the run that
    // the restart ends.
    const double sfxVolume = app.GetSfxVolume(), musicVolume = app.GetMusicVolume();
    EXPECT_NEAR(sfxVolume, 0.25, 0.01);
    EXPECT_NEAR(musicVolume, 0.75, 0.01);
    EXPECT_DOUBLE_EQ(app.mProfile->mSfxVolume, sfxVolume);

    ZorORAre& again = Restarted();
    EXPECT_DOUBLE_EQ(again.GetSfxVolume(), sfxVolume);
    EXPECT_DOUBLE_EQ(again.GetMusicVolume(), musicVolume);
    Goto(again, Nuzo::kStateOptionsFromMenu);
    EXPECT_DOUBLE_EQ(Options(again).mSfxSlider->mValue, sfxVolume) << "the slider shows the kept volume";
}

// Each show lays the screen out afresh: opened and closed five times, from
// the menu and over a game, upright and turned, every control keeps its place.
TEST_F(OptionsDialogTest, OpenedAndClosedFiveTimesEveryControlKeepsItsPlace) {
    ZorORAre& app = Loaded();
    OptionsDialog& options = Options(app);
    // The turn comes second and is never undone, so upright must be the first pass.
    for (bool landscape : {false, true}) {
        if (landscape) app.InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
        for (int state : {Nuzo::kStateOptionsFromMenu, Nuzo::kStateOptionsOverGame}) {
            // Options over a game need a board. One is started only if none exists, so a board
            // left from the upright pass serves the turned one too.
            if (state == Nuzo::kStateOptionsOverGame && app.mBoard == nullptr) {
                app.mGameMode = ZorORAre::kModeClassic;
                app.mFixedBoardSeed = 3;
                app.NewGame();
                Settle(app);
            }
            // Taken afresh for each state and orientation, since the layouts may differ between
            // them; only the repeated shows must agree.
            std::vector<std::string> first;
            for (int show = 0; show < 5; ++show) {
                Goto(app, state);
                const std::vector<std::string> places = ZrTest::ControlPlaces(options);
                if (show == 0) first = places;
                EXPECT_EQ(places, first) << "state " << state << (landscape ? " turned" : " upright") << ", show "
                                         << show + 1;
                options.ButtonDepress(OptionsDialog::BUTTON_BACK);
                // Lets the closing finish before the next show, so that no control is measured
                // while still on the move.
                Settle(app);
            }
        }
    }
}

} // namespace
