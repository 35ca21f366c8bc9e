// The "Connecting" screen in the running application: its way on once the
// login and the sync have succeeded, the sheets of each failure and where
// their choices lead, CANCEL's logout only after a login it started itself,
// and one log line per change of what it waits on.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/interface/PodSizedButtons.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "tests/source/onlinescreens/HubFixture.h"
#include "tests/source/onlinescreens/UpdateLogLines.h"


namespace {

using Nuzo::TurboLoginScreen;
using Nuzo::ZorORAre;

class LoginScreenTest : public ZrTest::HubFixture {
protected:
    TurboLoginScreen& Login() {
        return *dynamic_cast<TurboLoginScreen*>(ZorORAre::Instance()->mInterfaceWidgets[ZorORAre::SLOT_LOGIN]);
    }
    // The session as the service reports it to the connection manager.
    void Report(bool connected, Nuzo::FacebookStatus status) {
        mService->connected = connected;
        mService->status = status;
        for (Nuzo::FacebookListener* listener : mService->listeners) {
            listener->facebookConnected(connected);
            listener->facebookStatus(status);
        }
    }
    // Lines the screen's polling wrote with the text.
    int LogLines(const std::string& text) { return ZrTest::UpdateLogLines(mHome.Path(), text); }
};

TEST_F(LoginScreenTest, ASynchronisedSessionLeadsIntoTheOnlineMode) {
    ZorORAre& app = Loaded();
    mService->reachable = true;
    Enter(Nuzo::kStateLogin);
    EXPECT_TRUE(Login().mStartedLogin);
    Report(false, Nuzo::FB_OFFLINE);
    for (int frame = 0; frame < 60; ++frame) Frame();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateLogin) << "logged out: it waits";
    EXPECT_EQ(LogLines("FACEBOOK_OFFLINE"), 1) << "one line for the wait, not one a step";
    Report(true, Nuzo::FB_UPDATING);
    Frame();
    Report(true, Nuzo::FB_SYNCHRONIZED);
    Frame();
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
    EXPECT_EQ(LogLines("Going to leaderboard"), 1);
}

TEST_F(LoginScreenTest, EachFailureOffersOfflinePlay) {
    struct Row {
        const char* name;
        Nuzo::EConnectionError error;
        bool cancel;       // the sheet has CANCEL
        int button;        // the choice
        int state;         // where it leads
    } rows[] = {
        {"login canceled, PLAY OFFLINE", Nuzo::CONNECTION_ERROR_LOGIN_CANCELED, true, Nuzo::kSheetButtonDanger, 19},
        {"login canceled, CANCEL", Nuzo::CONNECTION_ERROR_LOGIN_CANCELED, true, Nuzo::kSheetButtonCancel, 2},
        {"login error", Nuzo::CONNECTION_ERROR_LOGIN_FAILED, false, Nuzo::kSheetButtonDanger, 19},
        {"network error", Nuzo::CONNECTION_ERROR_NET_ERROR, true, Nuzo::kSheetButtonDanger, 19},
    };
    ZorORAre& app = Loaded();
    mService->reachable = true;
    for (const Row& row : rows) {
        Enter(Nuzo::kStateLogin);
        app.mConnectionManager->SetError(row.error);
        Frame();
        Nuzo::ActionSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr) << row.name;
        EXPECT_EQ(sheet->mDialogId, TurboLoginScreen::kSheetId) << row.name;
        EXPECT_EQ(sheet->mCancelButton != nullptr, row.cancel) << row.name;
        EXPECT_FALSE(app.mConnectionManager->HasError(row.error)) << row.name << ": reported once";
        sheet->mResult = row.button;
        sheet->Dismiss();
        Settle();
        for (int frame = 0; frame < 20 && app.mCurrentState == Nuzo::kStateLogin; ++frame) Frame();
        Settle();
        EXPECT_EQ(app.mCurrentState, row.state) << row.name;
    }
}

// A login ends as failed both when the network fails it and when no browser
// could show its page; only the first is the network's fault. The failed
// address is asked for once, so a later failure is the network's again.
TEST_F(LoginScreenTest, ALoginWhosePageNoBrowserCouldShowSaysSo) {
    ZorORAre& app = Loaded();
    mService->reachable = true;
    const struct {
        const char* name;
        bool browserFailed;
        const wchar_t* said;
    } rows[] = {
        {"no browser", true, L"No web browser could be opened for the Facebook login page."},
        {"then the network", false, L"A connection to Facebook isn't available at this time."},
    };
    for (const auto& row : rows) {
        Enter(Nuzo::kStateLogin);
        if (row.browserFailed) {
            ASSERT_FALSE(Nuzo::OpenURL("https://social.example/dialog/oauth?client_id=1"));
        }
        app.mConnectionManager->SetError(Nuzo::CONNECTION_ERROR_LOGIN_FAILED);
        Frame();
        Nuzo::ActionSheet* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr) << row.name;
        EXPECT_EQ(sheet->mMessage.rfind(row.said, 0), 0u) << row.name;
        EXPECT_EQ(sheet->mCancelButton, nullptr) << row.name;
        sheet->mResult = Nuzo::kSheetButtonDanger;
        sheet->Dismiss();
        Settle();
        for (int frame = 0; frame < 20 && app.mCurrentState == Nuzo::kStateLogin; ++frame) Frame();
        Settle();
        EXPECT_EQ(app.mCurrentState, 19) << row.name << ": PLAY OFFLINE";
    }
}

TEST_F(LoginScreenTest, CancelLogsOutOnlyALoginThisShowingStarted) {
    ZorORAre& app = Loaded();
    mService->reachable = true;
    Enter(Nuzo::kStateLogin);
    ASSERT_TRUE(Login().mStartedLogin);
    Login().ButtonDepress(TurboLoginScreen::kCancelButtonId);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
    EXPECT_EQ(app.mConnectionManager->GetFacebookState(), Nuzo::FACEBOOK_LOGGED_OUT) << "its own login ended";

    // Logged in elsewhere, only a handshake owed: no login, and CANCEL
    // leaves the session alone.
    Report(true, Nuzo::FB_UPDATING);
    Enter(Nuzo::kStateLogin);
    EXPECT_FALSE(Login().mStartedLogin);
    Login().ButtonDepress(TurboLoginScreen::kCancelButtonId);
    Settle();
    EXPECT_EQ(app.mConnectionManager->GetFacebookState(), Nuzo::FACEBOOK_LOGGED_IN);
}

} // namespace
