// The online service's login against the local social network: the stored
// session, the login page and its callback, the user query by graph or REST
// method, a refused token, failures, stale replies, and the logout.
#include "platform/social/HttpSocialClient.h"
#include "platform/social/SessionFile.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <regex>
#include <sys/stat.h>

using namespace Nuzo;

namespace {

// Given to both the social client and the service, and used as the first part of the application
// token in the test of the REST method.
constexpr const char* kAppId = "10000000001";

// Turns each listener call into a line of text, so one comparison checks which events came and in
// what order.
class LoginRecorder : public FacebookListener {
public:
    void facebookConnected(bool connected) override { events.push_back(connected ? "connected" : "disconnected"); }
    void facebookLoginCanceled() override { events.push_back("cancelled"); }
    void facebookLoginError() override { events.push_back("login error"); }
    void facebookLeaderboardUpdate(int index) override { events.push_back("leaderboard " + std::to_string(index)); }
    std::vector<std::string> events;
};

// Runs the real service, social client and session file against a local server. Replies arrive
// only while a test pumps, so a test can act between sending a request and reading its answer.
class FacebookLoginTest : public ZrTest::LoggedOnlineTest {
protected:
    void SetUp() override {
        LoggedOnlineTest::SetUp();
        // The server has to be running before its addresses are handed to the social client and
        // the service below.
        ASSERT_TRUE(mServer.Start());
        mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", kAppId,
                                                     [this](const std::string& url) {
                                                         // The login page's address is kept instead of being
                                                         // opened in a browser, and returning true tells the
                                                         // client that the page was opened.
                                                         mOpened.push_back(url);
                                                         return true;
                                                     });
        mSession = std::make_unique<SessionFile>(SessionPath());
        OnlineServiceSetup setup;
        setup.transport = &mTransport;
        setup.reachability = &mReachability;
        setup.social = mSocial.get();
        setup.session = mSession.get();
        setup.connection = &mConnection;
        setup.cachePath = mLogDir / "turbo_cache";
        setup.server = mServer.GameServerUrl();
        setup.appId = kAppId;
        setup.timeout = ZrTest::kHangLimit;
        mService = std::make_unique<FacebookImpl>(setup);
        mConnection.SetService(mService.get());
        // The order matters: the connection manager hears each event before the recorder, so
        // whatever it does in response is recorded ahead of the event itself.
        mService->addListener(&mConnection);
        mService->addListener(&mRecorder);
        // Lets the manager see the network, without which Login would only set an error. Events
        // heard during the set-up are then dropped.
        mConnection.Update();
        mRecorder.events.clear();
    }
    void TearDown() override {
        // The service holds pointers to the transport, the session and the connection, so it goes
        // first, while they all still exist.
        mService.reset();
        // Tokens the local network issued must not reach a log either.
        for (const auto& entry : std::filesystem::directory_iterator(mLogDir.Path())) {
            // The session file is the one place where a token is meant to be kept.
            if (entry.path().filename() == "social_session") continue;
            EXPECT_EQ(mLogDir.ReadFile(entry.path().filename().string()).find("EAAlocal"), std::string::npos)
                << entry.path();
        }
        LoggedOnlineTest::TearDown();
    }
    std::string SessionPath() { return mLogDir / "social_session"; }
    // The server must know the token through RegisterToken for a login with it to succeed; one
    // stored without that stands for a session gone stale.
    void StoreSession(const std::string& token) {
        mSession->Write("accessToken", token);
        mSession->Write("expirationDate", std::to_string(ZrTest::kTestExpiry));
        ASSERT_TRUE(mSession->Synchronize());
    }
    // The browser follows the login page's Allow link back into the game.
    void ApproveLoginPage() {
        // Fetches the page opened last, takes the target of its first link and hands it to the
        // service as the callback. It only starts the user query, so the caller still has to pump
        // until the login is complete.
        ASSERT_FALSE(mOpened.empty());
        std::string page;
        bool done = false;
        HttpRequest request;
        request.url = mOpened.back();
        request.timeout = ZrTest::kHangLimit;
        // The callback writes to locals of this function, so the pump below waits for it before
        // they are read.
        mTransport.Start(request, [&](const HttpResult& r) { page = r.body, done = true; });
        ASSERT_TRUE(PumpUntil([&] { return done; }));
        std::smatch match;
        ASSERT_TRUE(std::regex_search(page, match, std::regex("href=\"([^\"]+)\"")));
        ASSERT_TRUE(mService->HandleOpenURLRequest(std::string(match[1]).c_str()));
    }
    // Asks the connection manager rather than the service, so the listener call must have arrived
    // too.
    bool PumpUntilLoggedIn() {
        return PumpUntil([&] { return mConnection.IsLoggedIn(); });
    }
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const ZrFake::LoggedRequest& r : mServer.Requests()) paths.push_back(r.path);
        return paths;
    }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    std::unique_ptr<HttpSocialClient> mSocial;
    std::unique_ptr<SessionFile> mSession;
    ConnectionManager mConnection{nullptr};
    LoginRecorder mRecorder;
    // Declared after the objects it points to, so that it would be destroyed before them even
    // without the reset in TearDown.
    std::unique_ptr<FacebookImpl> mService;
    std::vector<std::string> mOpened;
};

TEST_F(FacebookLoginTest, LoginPageCallbackStoresTheSessionAndKeysTheCacheToThePlayer) {
    // No session is stored, so the login has to open the page.
    mConnection.Login(false);
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_TRUE(mService->AttemptingLogin());
    ApproveLoginPage();
    EXPECT_FALSE(mService->AttemptingLogin());
    ASSERT_TRUE(PumpUntilLoggedIn());
    EXPECT_EQ(mService->UserID(), 1001u);
    EXPECT_EQ(mService->Cache().mLocalUser->mUID, 1001);
    EXPECT_TRUE(mService->isConnected());
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"connected"});
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/dialog/oauth", "/me"}));
    struct stat info {};
    ASSERT_EQ(stat(SessionPath().c_str(), &info), 0);
    // The mask drops the file type and leaves the permissions: the owner alone may read and write
    // the token.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // A second SessionFile on the same path shows that the token reached the disk and not just the
    // memory of mSession.
    EXPECT_EQ(SessionFile(SessionPath()).Read("accessToken"), std::optional<std::string>(mSocial->accessToken()));
}

TEST_F(FacebookLoginTest, StoredSessionGoesStraightToTheUserQuery) {
    // Player 1002 differs from the 1001 of the login page, so the id checked below can only come
    // from this token.
    mServer.World().RegisterToken(ZrTest::kTestToken, 1002);
    StoreSession(ZrTest::kTestToken);
    mConnection.Login(false);
    EXPECT_FALSE(mService->AttemptingLogin());
    ASSERT_TRUE(PumpUntilLoggedIn());
    EXPECT_TRUE(mOpened.empty());
    EXPECT_EQ(Paths(), std::vector<std::string>{"/me"});
    EXPECT_EQ(mService->UserID(), 1002u);
}

TEST_F(FacebookLoginTest, ApplicationTokenAsksTheRestMethod) {
    // The token is the application id, a bar and a session part: 10000000001|app-session. This
    // form makes the service ask the REST method instead of "/me".
    std::string token = std::string(kAppId) + "|app-session";
    mServer.World().RegisterToken(token, 1003);
    StoreSession(token);
    // A stored application token is valid: the login goes to "me" first,
    // which the callback path below does not.
    mSocial->setSession(token, ZrTest::kTestExpiry);
    // Enters where the login page's callback would, with the session already set on the social
    // client.
    mService->fbDidLogin();
    // Login was not called, so the state is set by hand. This must come before pumping, because an
    // answer that finds no login under way is ignored.
    mConnection.SetFacebookState(FACEBOOK_LOGGING_IN);
    ASSERT_TRUE(PumpUntilLoggedIn());
    EXPECT_EQ(Paths(), std::vector<std::string>{"/method/users.getLoggedInUser"});
    EXPECT_EQ(mService->UserID(), 1003u);
}

TEST_F(FacebookLoginTest, RefusedStoredTokenAuthorisesAgainOnlyOnce) {
    // This token was not registered, so the server refuses it and the service falls back to the
    // login page.
    StoreSession("EAAlocal-stale");
    mConnection.Login(false);
    ASSERT_TRUE(PumpUntil([&] { return mOpened.size() == 1; }));
    EXPECT_TRUE(mService->AttemptingLogin());
    // The first refusal is not a failed login yet, so the listeners must not hear of it.
    EXPECT_TRUE(mRecorder.events.empty());
    // The page hands back a token the server refuses all the same.
    mServer.Script("/me", ZrFake::JsonReply(400, R"({"error":{"type":"OAuthException","message":"no"}})"));
    ApproveLoginPage();
    ASSERT_TRUE(PumpUntil([&] { return !mRecorder.events.empty() && mRecorder.events.back() == "login error"; }));
    // The second refusal ends the login. Opening the page again would send the player round in a
    // loop.
    EXPECT_EQ(mOpened.size(), 1u);
    EXPECT_EQ(mConnection.GetFacebookState(), FACEBOOK_LOGGED_OUT);
    EXPECT_TRUE(mConnection.HasError(CONNECTION_ERROR_LOGIN_FAILED));
    // The refused token is also removed from the file, so the next start does not try it again.
    EXPECT_FALSE(SessionFile(SessionPath()).Read("accessToken"));
}

TEST_F(FacebookLoginTest, UserQueryFailuresEndTheLogin) {
    struct Case {
        ZrFake::Reply reply;
    };
    // A server error, a good reply without an id, and an error that is not about the token. None
    // of them may open the login page; each ends the login.
    const Case cases[] = {
        {ZrFake::JsonReply(500, "{}")},
        {ZrFake::JsonReply(200, R"({"name":"no id"})")},
        {ZrFake::JsonReply(200, R"({"error":{"type":"GraphMethodException","message":"down"}})")},
    };
    mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
    for (const Case& c : cases) {
        // Each failure logs the player out, which removes the stored session, so every round needs
        // a new one.
        StoreSession(ZrTest::kTestToken);
        // The last round's "login error" would otherwise end the wait below at once.
        mRecorder.events.clear();
        mServer.Script("/me", c.reply);
        mConnection.Login(false);
        ASSERT_TRUE(PumpUntil([&] { return !mRecorder.events.empty() && mRecorder.events.back() == "login error"; }))
            << c.reply.body;
        EXPECT_EQ(mConnection.GetFacebookState(), FACEBOOK_LOGGED_OUT) << c.reply.body;
        EXPECT_FALSE(mService->isConnected());
        EXPECT_EQ(mService->Cache().mLocalUser->mUID, 0);
    }
}

TEST_F(FacebookLoginTest, UserIdAsNumberOrTextIsRead) {
    mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
    StoreSession(ZrTest::kTestToken);
    // The id is a number here and text in the cancelled login's reply. 4321 differs from the
    // registered 1001, so it must have been read from this reply.
    mServer.Script("/me", ZrFake::JsonReply(200, R"({"id":4321,"name":"Numeric"})"));
    mConnection.Login(false);
    ASSERT_TRUE(PumpUntilLoggedIn());
    EXPECT_EQ(mService->UserID(), 4321u);
}

TEST_F(FacebookLoginTest, ReplyAfterTheLoginWasCancelledIsIgnored) {
    mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
    StoreSession(ZrTest::kTestToken);
    ZrFake::Reply held = ZrFake::JsonReply(200, R"({"id":"1001"})");
    // The server keeps the reply back, which fixes the order: the login is cancelled first and the
    // answer comes second.
    held.heldUntilReleased = true;
    mServer.Script("/me", held);
    mConnection.Login(false);
    // The player backs out while the query runs; its answer comes after.
    mConnection.SetFacebookState(FACEBOOK_LOGGED_OUT);
    // The request must have reached the server before the release, or there would be no held reply
    // to let go.
    ASSERT_TRUE(PumpUntil([&] { return mServer.Requests().size() == 1; }));
    mServer.ReleaseHeldReplies();
    // The checks below are for things that must not happen, so they mean something only after the
    // answer has been handled.
    ASSERT_TRUE(PumpUntil([&] { return mSocial->RequestsInFlight() == 0; })) << "the answer has been read";
    EXPECT_EQ(mService->Cache().mLocalUser->mUID, 0);
    EXPECT_TRUE(mRecorder.events.empty());
}

TEST_F(FacebookLoginTest, CancelledLoginPageTellsTheListeners) {
    mConnection.Login(false);
    // No pumping is needed: the listeners are told within this call.
    mService->CancelLogin();
    EXPECT_FALSE(mService->AttemptingLogin());
    // The connection manager, the first listener, logs out as it hears it.
    EXPECT_EQ(mRecorder.events, (std::vector<std::string>{"disconnected", "leaderboard -1", "cancelled"}));
    EXPECT_TRUE(mConnection.HasError(CONNECTION_ERROR_LOGIN_CANCELED));
}

TEST_F(FacebookLoginTest, LogoutForgetsTheSessionAndResetsThePlayer) {
    mConnection.Login(false);
    ApproveLoginPage();
    ASSERT_TRUE(PumpUntilLoggedIn());
    // Taken before the logout, which makes the client forget it.
    std::string token = mSocial->accessToken();
    mRecorder.events.clear();
    mConnection.Logout();
    EXPECT_EQ(mRecorder.events, (std::vector<std::string>{"disconnected", "leaderboard -1"}));
    // Opened anew, so the checks read what the logout left on the disk.
    SessionFile stored(SessionPath());
    EXPECT_FALSE(stored.Read("accessToken"));
    EXPECT_FALSE(stored.Read("expirationDate"));
    EXPECT_EQ(mService->Cache().mLocalUser->mUID, 0);
    EXPECT_EQ(mService->UserID(), 1001u);   // the last player's id stays
    EXPECT_TRUE(mService->needSessionHandshake());
    EXPECT_EQ(mService->getStatus(), FB_OFFLINE);
    // The server hears of the logout by a request of its own, so the token stops working there
    // only after some pumping.
    ASSERT_TRUE(PumpUntil([&] { return !mServer.World().PlayerOfToken(token); }));
}

TEST_F(FacebookLoginTest, NoNetworkNoLogin) {
    mService->reachabilityChanged(0);
    // Calls the service directly, because the connection manager has its own network check and
    // could stop the login before the service's check is reached.
    mService->login();
    EXPECT_TRUE(mOpened.empty());
    EXPECT_FALSE(mService->AttemptingLogin());
}

} // namespace
