// The one-minute options in the running application: the layout of each of
// its states and orientations, where BACK leads, QUIT over a one-minute game
// reporting the game as abandoned; and the developer server sheet that four
// fingers open on it (developer builds only), with its number parsing and
// the servers it accepts.

#include "NuzoAppFramework/widgets/EditWidget.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/LabelWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/onlinescreens/ServerSelect.h"
#include "source/screens/TurboOptionsDialog.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/onlinescreens/HubFixture.h"
#include "tests/source/onlinescreens/InterstitialTestService.h"
#include "tests/source/screens/ControlPlaces.h"

#include <set>
#include <string>
#include <vector>

namespace {

using Nuzo::ServerSelect;
using Nuzo::TurboOptionsDialog;
using Nuzo::ZorORAre;

// Keeps one entry for each endGame call, so the size of the list tells how often a game was
// reported and the entry whether it was completed. The scores and the text are dropped; all other
// calls keep the offline behaviour.
class RecordingTurboOnline : public Nuzo::OfflineTurboOnline {
public:
    void endGame(int, int, bool completed, const char*) override { ends.push_back(completed); }
    std::vector<bool> ends;
};

class OptionsAndServerTest : public ZrTest::HubFixture {
protected:
    // Keeps a pointer of the service's own type, through which the tests read the server, key and
    // version that the sheet has set. It comes before the other helpers, which reach for the
    // running application.
    ZorORAre& Start() {
        mOwn = new ZrTest::InterstitialTestService();
        return LoadedWith(mOwn);
    }
    TurboOptionsDialog& Options() {
        return *dynamic_cast<TurboOptionsDialog*>(
            ZorORAre::Instance()->mInterfaceWidgets[ZorORAre::SLOT_TURBO_OPTIONS]);
    }
    // Four fingers down, as the application counts them.
    void FourFingers() {
        // One touch object serves for all four fingers, since the number of TouchBegan calls is
        // what matters. The cancel afterwards lifts them again, so that a later call starts from
        // no fingers.
        Nuzo::_Touch touch;
        for (int finger = 0; finger < 4; ++finger) ZorORAre::Instance()->TouchBegan(&touch);
        ZorORAre::Instance()->TouchesCanceled();
    }
    // Answers an open sheet without a tap on its button. The result is set before Dismiss, so that
    // it is in place when the sheet closes, and the frames that follow give the closing time to
    // finish and its answer time to take effect.
    void Choose(Nuzo::ActionSheet& sheet, int button) {
        sheet.mResult = button;
        sheet.Dismiss();
        for (int frame = 0; frame < 30; ++frame) Frame();
    }
    ZrTest::InterstitialTestService* mOwn = nullptr;
};

// The dialog is the same object for both ways in; the state it is entered by decides the layout
// and where BACK leads. From the hub it returns to the hub, from the boost menu to the boost menu.
TEST_F(OptionsAndServerTest, FromTheHubAndTheBoostMenu) {
    ZorORAre& app = Start();
    TurboOptionsDialog& options = Options();
    Enter(Nuzo::kStateTurboOptionsFromHub);
    EXPECT_FALSE(options.mQuitButton->mVisible);
    EXPECT_FALSE(options.mRestartButton->mVisible);
    EXPECT_TRUE(options.mMusicSlider->mVisible);
    EXPECT_EQ(options.mSfxLabel->mY, 20);
    // The button leaves 10 pixels free on each side, and the next check finds the same 10 below
    // it.
    EXPECT_EQ(options.mBackButton->mWidth, app.mWidth - 20) << "BACK alone on the bottom row";
    EXPECT_EQ(options.mBackButton->mY + options.mBackButton->mHeight, app.mHeight - 10);
    EXPECT_EQ(options.mAutoRenewCheckbox->mX, app.mWidth - 40);
    EXPECT_EQ(options.mAutoRenewCheckbox->mY, 230);
    options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_BACK);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);

    app.InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
    Enter(Nuzo::kStateTurboOptionsFromBoosts);
    // Taken after the turn, because the application's width changes with it. At a width of 480 a
    // third is 153 pixels, which puts HELP at 163 and BACK at 316.
    const int third = (app.mWidth - 20) / 3;
    EXPECT_EQ(options.mBackButton->mX, 10 + 2 * third) << "BACK in the right third of the middle row";
    EXPECT_EQ(options.mBackButton->mY, 230);
    EXPECT_EQ(options.mHelpButton->mX, 10 + third);
    EXPECT_EQ(options.mAutoRenewText->mX, 240);
    options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_BACK);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateBoostMenu);
}

// Places are compared with those of the first show, so a layout that moves a control relative to
// its last position would drift and fail at the second show.
TEST_F(OptionsAndServerTest, OpenedAndClosedFiveTimesEveryControlKeepsItsPlace) {
    ZorORAre& app = Start();
    TurboOptionsDialog& options = Options();
    for (bool landscape : {false, true}) {
        if (landscape) app.InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
        // Each orientation gets its own first show to compare with, since the places differ
        // between them.
        std::vector<std::string> first;
        for (int show = 0; show < 5; ++show) {
            Enter(Nuzo::kStateTurboOptionsFromHub);
            const std::vector<std::string> places = ZrTest::ControlPlaces(options);
            if (show == 0) first = places;
            EXPECT_EQ(places, first) << (landscape ? "turned" : "upright") << ", show " << show + 1;
            options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_BACK);
            Settle();
        }
    }
}

// QUIT only asks; the game is given up when the sheet is answered. The test follows that order:
// layout over the game, the question, the answer, then the report and the state it leads to.
TEST_F(OptionsAndServerTest, OverAOneMinuteGameQuitAbandonsTheGame) {
    ZorORAre& app = Start();
    RecordingTurboOnline online;
    app.mTurboServices->SetOnline(&online);
    app.mFixedBoardSeed = 5;
    // The mode and the seed are set before NewGame, which creates the board from them; the cast
    // below confirms that it is the one-minute board.
    app.mGameMode = ZorORAre::kModeOneMinute;
    app.NewGame();
    ASSERT_NE(dynamic_cast<Nuzo::CBoardLmx3*>(app.mBoard), nullptr);
    Enter(Nuzo::kStateTurboOptionsOverGame);
    TurboOptionsDialog& options = Options();
    EXPECT_EQ(options.mSfxLabel->mY, 85);
    EXPECT_FALSE(options.mMusicSlider->mVisible) << "the one-minute board plays no music";
    EXPECT_EQ(options.mAutoHintLabel->mY, 190) << "the check rows stay where they are with the music row shown";
    EXPECT_EQ(options.mAutoRenewCheckbox->mY, 230);
    EXPECT_EQ(options.mAutoRenewText->mY, 252);
    EXPECT_TRUE(options.mQuitButton->mVisible);
    EXPECT_TRUE(options.mRestartButton->mVisible);
    // RESTART, HELP and QUIT stand directly on top of each other, each ending where the next
    // begins.
    EXPECT_EQ(options.mRestartButton->mY + options.mRestartButton->mHeight, options.mHelpButton->mY);
    EXPECT_EQ(options.mHelpButton->mY + options.mHelpButton->mHeight, options.mQuitButton->mY);

    options.ButtonDepress(Nuzo::OptionsDialog::BUTTON_QUIT);
    Nuzo::ActionSheet* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    Choose(*sheet, ZorORAre::kButtonDanger);
    Settle();
    // Exactly one report is expected, so a game reported twice fails here too, and the entry read
    // next is sure to exist.
    ASSERT_EQ(online.ends.size(), 1u);
    EXPECT_FALSE(online.ends[0]) << "quitting is not completing";
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHubAfterGame);
    // The recorder is a local of this test, so the services let go of it before it is destroyed.
    app.mTurboServices->SetOnline(nullptr);
}

// Text without a number reads as 0, a sign is kept, and a 0x prefix switches to base 16, so 0x10
// is 16 and not 0 or 10.
TEST_F(OptionsAndServerTest, TheVersionFieldParsesNumbersAsTheServiceExpects) {
    ZorORAre& app = Start();
    ServerSelect sheet(Nuzo::OptionsDialog::SHEET_SERVER_SELECT, nullptr, &app);
    // The last argument decides about the version row: false puts the field on the sheet, true
    // takes it off.
    sheet.Setup("", "", 0, false);
    EXPECT_EQ(sheet.mVersionEdit->mParent, &sheet) << "the third row when asked for";
    struct Row {
        const wchar_t* text;
        int value;
    } rows[] = {{L"abc", 0}, {L"-12", -12}, {L"0x10", 16}, {L"", 0}, {L"42", 42}};
    for (const Row& row : rows) {
        sheet.mVersionEdit->SetText(row.text);
        // The message names the row by the length of its text, as a narrow stream does not print
        // wide characters as text.
        EXPECT_EQ(sheet.GetVersion(), row.value) << std::wstring(row.text).size();
    }
    sheet.Setup("", "", 7, true);
    EXPECT_EQ(sheet.mVersionEdit->mParent, nullptr) << "off the sheet, kept for the next time";
    // The version is still read from the field while it is off the sheet, so the 7 given to Setup
    // comes back.
    EXPECT_EQ(sheet.GetVersion(), 7);
}

// Any host will do over https, whatever the case of the scheme, but it must not be empty. Plain
// http is accepted for this machine only: localhost, ::1 and 127 addresses such as 127.12.0.1. The
// host has to be compared as a whole: in the row with the @ the address before it is only a user
// name, and in the next row it is merely the start of a longer host name.
TEST_F(OptionsAndServerTest, OnlySecureOrLocalServersAreAccepted) {
    struct Row {
        const char* url;
        bool accepted;
    } rows[] = {
        {"https://games.example.com/lmx/mobile/", true},
        {"HTTPS://games.example.com", true},
        {"http://127.0.0.1:8787/lmx/mobile/", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:9000/", true},
        {"http://127.12.0.1/", true},
        {"http://games.example.com/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"ftp://127.0.0.1/", false},
        {"https://", false},
        {"127.0.0.1:8787", false},
        {"", false},
    };
    for (const Row& row : rows) EXPECT_EQ(ServerSelect::IsAcceptableServer(row.url), row.accepted) << row.url;
}

TEST_F(OptionsAndServerTest, FourFingersOpenTheServerSheetInDeveloperBuildsOnly) {
    ZorORAre& app = Start();
    Enter(Nuzo::kStateTurboOptionsFromHub);
    FourFingers();
    // Fetched ahead of the branch, because both kinds of build check it: one for the sheet, the
    // other for its absence.
    Nuzo::ActionSheet* open = OpenSheet();
#if ZR_SERVER_SELECT
    auto* sheet = dynamic_cast<ServerSelect*>(open);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetServer(), mOwn->server);
    EXPECT_EQ(sheet->GetApiKey(), "key-one");
    EXPECT_EQ(sheet->mVersionEdit->mParent, nullptr) << "two rows: Server and AppKey";
    SheetUp();

    // A typed plain-http server elsewhere is refused and changes nothing.
    sheet->mServerEdit->SetText(L"http://games.example.com/lmx/mobile/");
    Choose(*sheet, ServerSelect::CHOICE_CUSTOM);
    // Still the address the service started with.
    EXPECT_EQ(mOwn->server, "http://127.0.0.1:8787/lmx/mobile/");
    Nuzo::ActionSheet* refusal = OpenSheet();
    ASSERT_NE(refusal, nullptr);
    // The refusal is a sheet of its own and has to be closed before four fingers can bring back
    // the server sheet.
    Choose(*refusal, ZorORAre::kButtonCancel);

    // A second local server, typed, is taken with its key; the version stays.
    FourFingers();
    // Because the same object returns, the pointer taken at the start serves for the rest of the
    // test.
    ASSERT_EQ(OpenSheet(), sheet) << "the one sheet, presented again";
    SheetUp();
    sheet->mServerEdit->SetText(L"http://127.0.0.1:8788/lmx/mobile/");
    sheet->mAppKeyEdit->SetText(L"key-two");
    Choose(*sheet, ServerSelect::CHOICE_CUSTOM);
    EXPECT_EQ(mOwn->server, "http://127.0.0.1:8788/lmx/mobile/");
    EXPECT_EQ(mOwn->apiKey, "key-two");
    EXPECT_EQ(mOwn->version, 1);

    // A built-in pair ignores what was typed.
    FourFingers();
    SheetUp();
    // This address would pass the check for typed servers, so only the choice of a built-in pair
    // can be the reason it is not used.
    sheet->mServerEdit->SetText(L"https://ignored.example/");
    Choose(*sheet, ServerSelect::CHOICE_TEST);
    EXPECT_EQ(mOwn->server, Nuzo::FacebookInterface::kTestServer);
    EXPECT_EQ(mOwn->apiKey, Nuzo::FacebookInterface::kTestApiKey);
    FourFingers();
    SheetUp();
    Choose(*sheet, ServerSelect::CHOICE_ALMOST_LIVE);
    EXPECT_EQ(mOwn->server, Nuzo::FacebookInterface::kAlmostServer);
    EXPECT_EQ(mOwn->apiKey, Nuzo::FacebookInterface::kAlmostApiKey);
    FourFingers();
    SheetUp();
    Choose(*sheet, ServerSelect::CHOICE_LIVE);
    EXPECT_EQ(mOwn->server, Nuzo::FacebookInterface::kLiveServer);
    EXPECT_EQ(mOwn->apiKey, Nuzo::FacebookInterface::kLiveApiKey);
    // Each built-in server has the key that belongs to it.
    const std::set<std::string> keys = {Nuzo::FacebookInterface::kLiveApiKey, Nuzo::FacebookInterface::kAlmostApiKey,
                                        Nuzo::FacebookInterface::kTestApiKey};
    // A set drops duplicates, so three entries mean that no two servers share a key.
    EXPECT_EQ(keys.size(), 3u);
#else
    EXPECT_EQ(open, nullptr) << "no server sheet in this build";
#endif
    (void)app;
}

} // namespace
