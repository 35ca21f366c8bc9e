// The connection manager's three states and error bits against a service
// double that records what it is asked.
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Nuzo;

namespace {

// Answers the manager's questions from plain fields that a test can change at will, and logs each
// command by name so that both its count and its order can be checked.
class RecordingService : public FacebookInterface {
public:
    bool networkIsReachable() override { return reachable; }
    bool isConnected() const override { return connected; }
    bool needClientUpdate() override { return clientUpdate; }
    void login() override {
        calls.push_back("login");
        // The hook runs inside the call, which lets a test send the service's answer before
        // login() has returned to the manager.
        if (onLogin) onLogin();
    }
    void logout() override {
        calls.push_back("logout");
        if (onLogout) onLogout();
    }
    void refresh() override { calls.push_back("refresh"); }
    void refreshAll() override { calls.push_back("refreshAll"); }
    void cancelRefresh() override { calls.push_back("cancelRefresh"); }
    void updateStatus() override { calls.push_back("updateStatus"); }

    bool reachable = true, connected = true, clientUpdate = false;
    std::function<void()> onLogin, onLogout;
    std::vector<std::string> calls;
};

// The service is declared before the manager that points to it, so it is destroyed after it.
class ConnectionManagerTest : public ::testing::Test {
protected:
    ConnectionManagerTest() { manager.SetService(&service); }
    // Brings the manager to the logged-in state with no sync waiting, since Login(false) asks for
    // none. The Update comes first so that the manager has seen the network, and the log is
    // emptied so that tests count only their own calls.
    void LogIn() {
        manager.Update();
        manager.Login(false);
        manager.facebookConnected(true);
        service.calls.clear();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(service.calls.begin(), service.calls.end(), call));
    }

    RecordingService service;
    ConnectionManager manager{nullptr};
};

TEST_F(ConnectionManagerTest, LoginWithoutNetworkOnlySetsTheErrorBit) {
    service.reachable = false;
    // The manager learns of the lost network in Update; Login then refuses by that state without
    // asking the service.
    manager.Update();
    manager.Login(true);
    EXPECT_TRUE(manager.HasError(CONNECTION_ERROR_NO_NETWORK));
    EXPECT_EQ(manager.GetFacebookState(), FACEBOOK_LOGGED_OUT);
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(ConnectionManagerTest, LoginOnlyFromLoggedOut) {
    manager.Update();
    manager.Login(false);
    EXPECT_EQ(manager.GetFacebookState(), FACEBOOK_LOGGING_IN);
    // This call comes while a login is running and the one after facebookConnected comes when it
    // is done. Both must be ignored, which leaves a single login in the log.
    manager.Login(false);
    manager.facebookConnected(true);
    manager.Login(false);
    EXPECT_EQ(Count("login"), 1);
    EXPECT_TRUE(manager.IsLoggedIn());
}

TEST_F(ConnectionManagerTest, RefreshWaitsForLoginAndNetworkThenRunsOnce) {
    // The request is made while logged out. It is kept rather than dropped, and the Update below
    // must not send it yet.
    manager.RefreshData(false);
    manager.Update();
    EXPECT_EQ(Count("refresh"), 0);
    manager.Login(false);
    manager.facebookConnected(true);
    manager.Update();
    // The first Update after the login uses up the request, so this second one sends nothing more.
    manager.Update();
    EXPECT_EQ(Count("refresh"), 1);
    EXPECT_EQ(manager.GetDataState(), DATA_SYNCING);
}

TEST_F(ConnectionManagerTest, FullRefreshWinsOverALaterPlainOne) {
    LogIn();
    manager.RefreshData(true);
    // A plain request must not weaken the full one still waiting, nor add a second call beside it.
    manager.RefreshData(false);
    manager.Update();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"refreshAll"}));
}

TEST_F(ConnectionManagerTest, RefreshDuringASyncGivesOneMoreAfterIt) {
    LogIn();
    manager.RefreshData(false);
    manager.Update();
    // The first sync is still running, so this request has to wait through the next Update and
    // goes out only after FB_SYNCHRONIZED.
    manager.RefreshData(false);
    manager.Update();
    EXPECT_EQ(Count("refresh"), 1);
    manager.facebookStatus(FB_SYNCHRONIZED);
    manager.Update();
    EXPECT_EQ(Count("refresh"), 2);
}

TEST_F(ConnectionManagerTest, RequestBeforeAServiceStartedSyncIsUsedUp) {
    LogIn();
    manager.RefreshData(false);
    // The service starts a sync by itself before any Update could send the request. That sync
    // already brings the data asked for, so the request counts as served.
    manager.facebookStatus(FB_UPDATING);
    manager.facebookStatus(FB_SYNCHRONIZED);
    manager.Update();
    EXPECT_EQ(Count("refresh"), 0);
}

TEST_F(ConnectionManagerTest, StatusEventsMoveTheStates) {
    // The state expected after one status event. Each case starts logged in, with the network
    // reachable and a sync running, so a value that differs from these is a change the event made.
    struct Case {
        FacebookStatus status;
        bool clientUpdate;
        EFacebookState social;
        EDataState data;
        ENetworkState network;
        std::vector<EConnectionError> errors;
    };
    // FB_OFFLINE ends the login but leaves the data state alone, and sets an error bit only if the
    // service needs a client update. FB_NO_INTERNET changes the network state without setting the
    // no-network bit, which belongs to refused requests.
    const Case cases[] = {
        {FB_OFFLINE, false, FACEBOOK_LOGGED_OUT, DATA_SYNCING, NETWORK_REACHABLE, {}},
        {FB_OFFLINE, true, FACEBOOK_LOGGED_OUT, DATA_SYNCING, NETWORK_REACHABLE, {CONNECTION_ERROR_CLIENT_UPDATE}},
        {FB_UPDATING, false, FACEBOOK_LOGGED_IN, DATA_SYNCING, NETWORK_REACHABLE, {}},
        {FB_NET_ERROR, false, FACEBOOK_LOGGED_IN, DATA_IDLE, NETWORK_REACHABLE, {CONNECTION_ERROR_NET_ERROR}},
        {FB_NO_INTERNET, false, FACEBOOK_LOGGED_IN, DATA_SYNCING, NETWORK_UNREACHABLE, {}},
        {FB_SYNCHRONIZED, false, FACEBOOK_LOGGED_IN, DATA_SYNCHRONIZED, NETWORK_REACHABLE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // A new service and manager for each case keep error bits and states from carrying over to
        // the next.
        RecordingService fresh;
        fresh.clientUpdate = c.clientUpdate;
        ConnectionManager cm(nullptr);
        cm.SetService(&fresh);
        cm.Update();
        cm.Login(false);
        cm.facebookConnected(true);
        cm.RefreshData(false);
        cm.Update();
        cm.facebookStatus(c.status);
        EXPECT_EQ(cm.GetFacebookState(), c.social);
        EXPECT_EQ(cm.GetDataState(), c.data);
        EXPECT_EQ(cm.GetNetworkState(), c.network);
        // All three bits are tested in each case, so a bit that is set without being listed fails
        // as well as one that is missing.
        for (EConnectionError e : {CONNECTION_ERROR_NO_NETWORK, CONNECTION_ERROR_NET_ERROR, CONNECTION_ERROR_CLIENT_UPDATE}) {
            bool expected = std::find(c.errors.begin(), c.errors.end(), e) != c.errors.end();
            EXPECT_EQ(cm.HasError(e), expected) << e;
        }
    }
}

TEST_F(ConnectionManagerTest, CancelledOrFailedLoginLogsOutWithItsBit) {
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled);
        RecordingService fresh;
        ConnectionManager cm(nullptr);
        cm.SetService(&fresh);
        cm.Update();
        // Login(true) also asks for a sync, so the idle data state below shows that a failed login
        // drops that request.
        cm.Login(true);
        cancelled ? cm.facebookLoginCanceled() : cm.facebookLoginError();
        EXPECT_EQ(cm.GetFacebookState(), FACEBOOK_LOGGED_OUT);
        EXPECT_EQ(cm.GetDataState(), DATA_IDLE);
        EXPECT_TRUE(cm.HasError(cancelled ? CONNECTION_ERROR_LOGIN_CANCELED : CONNECTION_ERROR_LOGIN_FAILED));
        // The service is told to log out exactly once, although the login never succeeded.
        EXPECT_EQ(std::count(fresh.calls.begin(), fresh.calls.end(), "logout"), 1);
    }
}

TEST_F(ConnectionManagerTest, LoginAnsweredWithinTheServiceCallKeepsTheAnswer) {
    // A service that cannot open the login page fails before login() returns;
    // one with a saved session may connect as fast. The player must not be
    // left logging in for good.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the manager to
        // answer is passed in.
        void (*answer)(ConnectionManager&);
        EFacebookState state;
        // For the two failures this bit must be set. For the successful login it is a bit that
        // must stay clear.
        EConnectionError error;
    };
    const Case cases[] = {
        {"error", [](ConnectionManager& cm) { cm.facebookLoginError(); }, FACEBOOK_LOGGED_OUT,
         CONNECTION_ERROR_LOGIN_FAILED},
        {"cancelled", [](ConnectionManager& cm) { cm.facebookLoginCanceled(); }, FACEBOOK_LOGGED_OUT,
         CONNECTION_ERROR_LOGIN_CANCELED},
        {"connected", [](ConnectionManager& cm) { cm.facebookConnected(true); }, FACEBOOK_LOGGED_IN,
         CONNECTION_ERROR_NO_NETWORK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingService fresh;
        ConnectionManager cm(nullptr);
        cm.SetService(&fresh);
        // The answer arrives while Login is still inside the service call, so Login must not
        // overwrite the state it set once the call returns.
        fresh.onLogin = [&cm, &c] { c.answer(cm); };
        cm.Update();
        cm.Login(true);
        EXPECT_EQ(cm.GetFacebookState(), c.state);
        const bool failed = c.state == FACEBOOK_LOGGED_OUT;
        EXPECT_EQ(cm.HasError(c.error), failed);
        // A failed login leaves no sync waiting; a successful one syncs.
        fresh.calls.clear();
        cm.Update();
        EXPECT_EQ(std::count(fresh.calls.begin(), fresh.calls.end(), "refresh"), failed ? 0 : 1);
    }
}

TEST_F(ConnectionManagerTest, LogoutCancelsASyncThatItsOwnEventsStarted) {
    LogIn();
    // The service reports a sync of its own in the middle of the logout, which would leave the
    // data state at syncing if the manager did not cancel it.
    service.onLogout = [this] { manager.facebookStatus(FB_UPDATING); };
    manager.Logout();
    EXPECT_EQ(manager.GetDataState(), DATA_IDLE);
    EXPECT_EQ(manager.GetFacebookState(), FACEBOOK_LOGGED_OUT);
    EXPECT_EQ(Count("cancelRefresh"), 1);
}

TEST_F(ConnectionManagerTest, EndedSessionMakesTheServiceReevaluate) {
    LogIn();
    // The manager still believes it is logged in. Update compares that with the service and asks
    // it to work out its status again.
    service.connected = false;
    manager.Update();
    EXPECT_EQ(Count("updateStatus"), 1);
}

TEST_F(ConnectionManagerTest, ErrorBitsAndCancelWhenIdle) {
    manager.SetError(CONNECTION_ERROR_NET_ERROR);
    EXPECT_TRUE(manager.HasError(CONNECTION_ERROR_NET_ERROR));
    manager.ClearError(CONNECTION_ERROR_NET_ERROR);
    EXPECT_FALSE(manager.HasError(CONNECTION_ERROR_NET_ERROR));
    EXPECT_FALSE(manager.HasError(static_cast<EConnectionError>(32)));
    // With no sync running there is nothing to cancel, so the service must not be called.
    manager.CancelDataSync();
    EXPECT_TRUE(service.calls.empty());
    // The bit was cleared above, so finding it set again can only come from this call.
    manager.CriticalConnectionError();
    EXPECT_TRUE(manager.HasError(CONNECTION_ERROR_NET_ERROR));
}

TEST_F(ConnectionManagerTest, SyncWithoutNetworkSetsTheBitAndSendsNothing) {
    LogIn();
    // Set beforehand to show that SyncData clears an old network error even when it cannot send
    // anything.
    manager.SetError(CONNECTION_ERROR_NET_ERROR);
    service.reachable = false;
    // Without this Update the manager would still hold the network as reachable from LogIn.
    manager.Update();
    manager.SyncData();
    EXPECT_TRUE(manager.HasError(CONNECTION_ERROR_NO_NETWORK));
    EXPECT_FALSE(manager.HasError(CONNECTION_ERROR_NET_ERROR));
    EXPECT_TRUE(service.calls.empty());
}

} // namespace
