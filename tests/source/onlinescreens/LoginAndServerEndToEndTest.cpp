// The login screen and the developer server sheet against the local servers
// over loopback HTTP: the way from "Connecting" to synchronised data and the
// hub, with one log line per change of what the screen waits on; a refused
// session (401) ending at the screen's offline sheet; and a second local
// server typed into the sheet receiving the next refresh.

#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/onlinescreens/ServerSelect.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "source/profile/Profile.h"
#include "tests/source/online/LocalServersFixture.h"
#include "tests/source/onlinescreens/UpdateLogLines.h"

#include <algorithm>

namespace {

using Nuzo::ZorORAre;

ZrFake::Reply Unanswered() {
    ZrFake::Reply reply;
    reply.neverAnswer = true;
    return reply;
}

class LoginAndServerEndToEndTest : public ZrTest::LocalServersFixture {
protected:
    Nuzo::ActionSheet* OpenSheet() {
        return dynamic_cast<Nuzo::ActionSheet*>(ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
    }
    // Lines the login screen's polling wrote with the text.
    int LogLines(const std::string& text) { return ZrTest::UpdateLogLines(mHome.Path(), text); }
    // Into the online mode: the login screen starts the login, the player
    // allows it in the browser.
    void LogInFromTheLoginScreen(ZorORAre& app) {
        app.GotoLeaderboard();
        ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateLogin && !mOpened.empty(); }));
        const std::string callback = AllowLoginPage(mOpened.back());
        ASSERT_FALSE(callback.empty());
        ::NuzoAppBridge_HandleOpenURLRequest(callback.c_str());
    }
    void Choose(Nuzo::ActionSheet& sheet, int button) {
        sheet.mResult = button;
        sheet.Dismiss();
        for (int frame = 0; frame < 30; ++frame) Frame();
    }
};

TEST_F(LoginAndServerEndToEndTest, ConnectingEndsAtTheHubWithSynchronisedData) {
    ZorORAre& app = Ready();
    LogInFromTheLoginScreen(app);
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateHub; }));
    Nuzo::ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    EXPECT_EQ(connection.GetDataState(), Nuzo::DATA_SYNCHRONIZED);
    EXPECT_TRUE(connection.IsLoggedIn());
    EXPECT_EQ(LogLines("Going to leaderboard"), 1);
    EXPECT_LE(LogLines("FACEBOOK_OFFLINE"), 1) << "one line for the wait, not one a step";
}

TEST_F(LoginAndServerEndToEndTest, ARefusedOrUnansweredSessionOffersOfflinePlay) {
    struct Row {
        const char* name;
        ZrFake::Reply reply;
    } rows[] = {
        {"401", ZrFake::JsonReply(401, R"({"error":{"message":"session expired"}})")},
        {"time-out", Unanswered()},
    };
    ZorORAre& app = Ready();
    for (const Row& row : rows) {
        mServer.Script("/me", row.reply);
        LogInFromTheLoginScreen(app);
        ASSERT_TRUE(FramesUntil([&] { return OpenSheet() != nullptr; })) << row.name;
        Nuzo::ActionSheet& sheet = *OpenSheet();
        EXPECT_EQ(sheet.mDialogId, Nuzo::TurboLoginScreen::kSheetId) << row.name;
        EXPECT_NE(sheet.mDangerButton, nullptr) << row.name << ": PLAY OFFLINE";
        Choose(sheet, Nuzo::kSheetButtonDanger);
        ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateHub; })) << row.name;
        ZorORAre::GetConnectionManager()->Logout();
        Frame();
    }
}

#if ZR_SERVER_SELECT
TEST_F(LoginAndServerEndToEndTest, ASecondLocalServerReceivesTheNextRefresh) {
    ZrFake::FakeOnlineServer second{"test-secret"};
    ASSERT_TRUE(second.Start());
    ZorORAre& app = Ready();
    LogInFromTheLoginScreen(app);
    ASSERT_TRUE(FramesUntil([&] { return app.mCurrentState == Nuzo::kStateHub; }));

    app.GotoInterfaceState(Nuzo::kStateTurboOptionsFromHub);
    ASSERT_TRUE(FramesUntil([&] { return app.mTransactionCount == 0; }));
    Nuzo::_Touch touch;
    for (int finger = 0; finger < 4; ++finger) app.TouchBegan(&touch);
    app.TouchesCanceled();
    auto* sheet = dynamic_cast<Nuzo::ServerSelect*>(OpenSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetServer(), mServer.GameServerUrl());
    for (int frame = 0; frame < 15; ++frame) Frame();
    sheet->mServerEdit->SetText(Nuzo::StringToWString(second.GameServerUrl()));
    Choose(*sheet, Nuzo::ServerSelect::CHOICE_CUSTOM);
    EXPECT_EQ(app.mFacebookInterface->getCurrentServer(), second.GameServerUrl());

    // The switch ends the session; the next login's refresh goes to the second server.
    Nuzo::ConnectionManager& connection = *ZorORAre::GetConnectionManager();
    ASSERT_TRUE(FramesUntil([&] { return !connection.IsLoggedIn(); }));
    connection.Login(true);
    ASSERT_FALSE(mOpened.empty());
    ::NuzoAppBridge_HandleOpenURLRequest(AllowLoginPage(mOpened.back()).c_str());
    ASSERT_TRUE(FramesUntil([&] { return !second.ActionsReceived().empty(); }));
    EXPECT_EQ(second.ActionsReceived().front(), "get_configuration");
}
#endif

} // namespace
