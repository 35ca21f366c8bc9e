// The social-network client against the local social network: the login
// page through the URL opener and its callback, graph and REST requests,
// the server's error map, the logout, and the session file.
#include "NetText/NetText.h"
#include "platform/social/SessionFile.h"
#include "tests/platform/social/SocialClientFixture.h"

#include <filesystem>
#include <regex>
#include <sys/stat.h>

using namespace Nuzo;

namespace {

// Drives the client through its calls and compares the delegate callbacks, which one recorder
// turns into an ordered list of words, with the words expected. Login and logout outcomes must be
// there as soon as authorize, handleOpenURL or logout returns, so those checks follow the call
// directly. Replies to requests arrive while the transport is pumped, so those tests wait for a
// number of events first. Expiry is computed from the fixed time below, which makes the expected
// dates exact. The session file is tested apart, on a temporary directory, without client or
// server.
constexpr int64_t kNow = ZrTest::kSocialNow;

// Serves as both delegates so that a single list shows the order across login and request events.
// Clearing the list leaves loaded and failed as they were: they hold the latest reply of their
// kind until another replaces it.
class SessionRecorder : public SocialSessionDelegate, public SocialRequestDelegate {
public:
    void fbDidLogin() override { events.push_back("login"); }
    void fbDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "cancelled" : "not logged in"); }
    void fbDidLogout() override { events.push_back("logout"); }
    void requestDidLoad(SocialRequestId, const SocialResult& result) override {
        loaded = result;
        events.push_back("loaded");
    }
    void requestDidFailWithError(SocialRequestId, const SocialError& error) override {
        failed = error;
        events.push_back("failed");
    }
    std::vector<std::string> events;
    std::optional<SocialResult> loaded;
    std::optional<SocialError> failed;
};

class HttpSocialClientTest : public ZrTest::SocialClientFixture {
protected:
    // What a browser does with the login page: follow its Allow link.
    std::string CallbackOf(const std::string& pageUrl) {
        std::string page;
        HttpRequest request;
        request.url = pageUrl;
        request.timeout = ZrTest::kSocialHangLimit;
        bool done = false;
        // The body is copied before done is set, as the loop below stops pumping once done is
        // true.
        mTransport.Start(request, [&](const HttpResult& r) { page = r.body, done = true; });
        PumpUntil([&] { return done; }, ZrTest::kSocialHangLimit);
        std::smatch match;
        // Takes the first double-quoted href. A page without one gives an empty string, which
        // fails the caller's prefix check. The match points into page, so page has to live until
        // the return has copied the group.
        if (!std::regex_search(page, match, std::regex("href=\"([^\"]+)\""))) return {};
        return match[1];
    }
    // The count is a total since the list was last cleared, not a number of further events: a test
    // that makes several requests in a row waits for 1, then 2, then 3. A failure counts as much
    // as a reply.
    bool PumpUntilEvents(size_t count) {
        return PumpUntil([&] { return mRecorder.events.size() >= count; }, ZrTest::kSocialHangLimit);
    }

    SessionRecorder mRecorder;
};

TEST_F(HttpSocialClientTest, LoginPageCallbackGivesAValidSession) {
    mClient->authorize({}, &mRecorder);
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_NE(mOpened[0].find("/dialog/oauth?client_id=10000000001&redirect_uri=fb10000000001%3A%2F%2Fauthorize"),
              std::string::npos);
    // Opening the page is no outcome yet; the delegate hears nothing until the callback URL is
    // handed in.
    EXPECT_TRUE(mRecorder.events.empty());
    std::string callback = CallbackOf(mOpened[0]);
    ASSERT_TRUE(callback.starts_with("fb10000000001://authorize#access_token="));
    EXPECT_TRUE(mClient->handleOpenURL(callback));
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"login"});
    EXPECT_TRUE(mClient->isSessionValid());
    EXPECT_EQ(mClient->expirationDate(), kNow + 86400);
    EXPECT_EQ(mServer.World().PlayerOfToken(mClient->accessToken()), std::optional<uint64_t>(1001));
}

TEST_F(HttpSocialClientTest, CallbackUrlsAndTheirOutcomes) {
    struct Case {
        const char* callback;   // "<state>" stands for the login page's state
        bool loginUnderWay;
        bool taken;
        const char* event;      // nullptr: none
    };
    // A URL of the app's own scheme is taken even when the login fails or none is under way; other
    // schemes are left to others and raise no event. The scheme matches in upper case too. A wrong
    // or absent state refuses an otherwise good token. The successful row must stay last: its
    // session would make the validity check fail for a row after it, and its expiry is checked
    // after the loop.
    const Case cases[] = {
        {"fb10000000001://authorize?error_reason=user_denied&error=access_denied&state=<state>", true, true, "cancelled"},
        {"fb10000000001://authorize#error=server_error&state=<state>", true, true, "not logged in"},
        {"FB10000000001://authorize#access_token=abc%20def&expires_in=60&state=<state>", true, true, "not logged in"},
        {"fb10000000001://authorize#access_token=abc&expires_in=60&state=other", true, true, "not logged in"},
        {"fb10000000001://authorize#access_token=abc&expires_in=60", true, true, "not logged in"},
        {"fb10000000001://authorize#access_token=abc&expires_in=60&state=<state>", false, true, nullptr},
        {"fb999://authorize#access_token=abc&state=<state>", true, false, nullptr},
        {"zororare://share/%7B%7D", true, false, nullptr},
        {"fb10000000001://authorize#access_token=abc&expires_in=60&state=<state>", true, true, "login"},
    };
    for (const Case& c : cases) {
        std::string state = "none";
        if (c.loginUnderWay) {
            mClient->authorize({}, &mRecorder);
            std::smatch match;
            // The newest page carries this login's own state, 32 lower-case hex digits. Reusing
            // one from an earlier row would turn the final login into a state mismatch.
            ASSERT_TRUE(std::regex_search(mOpened.back(), match, std::regex("state=([0-9a-f]{32})")));
            state = match[1];
        }
        mRecorder.events.clear();
        std::string url = std::regex_replace(c.callback, std::regex("<state>"), state);
        EXPECT_EQ(mClient->handleOpenURL(url), c.taken) << c.callback;
        EXPECT_EQ(mRecorder.events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.callback;
        EXPECT_EQ(mClient->isSessionValid(), std::string(c.event ? c.event : "") == "login") << c.callback;
        // A URL that was not taken leaves the login waiting, so an error callback ends it before
        // the next row starts its own. Whatever event that raises is cleared before the next
        // comparison.
        if (!c.taken) mClient->handleOpenURL("fb10000000001://authorize#error=x");   // ends the page
    }
    // The lifetime in the callback is added to the client's clock: expires_in=60 gives kNow + 60.
    EXPECT_EQ(mClient->expirationDate(), kNow + 60);
}

TEST_F(HttpSocialClientTest, ALogoutEndsTheLoginPageUnderWay) {
    mClient->authorize({}, &mRecorder);
    ASSERT_EQ(mOpened.size(), 1u);
    // Fetched before the logout, so the callback carries a real token and the matching state; the
    // logout is what makes it worthless.
    const std::string callback = CallbackOf(mOpened[0]);
    mClient->logout(&mRecorder);
    EXPECT_TRUE(mClient->handleOpenURL(callback));
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"logout"}) << "the player cancelled: no login after all";
    EXPECT_FALSE(mClient->isSessionValid());
}

TEST_F(HttpSocialClientTest, NoBrowserEndsTheLoginAtOnce) {
    mBrowserWorks = false;
    mClient->authorize({}, &mRecorder);
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"not logged in"});
}

TEST_F(HttpSocialClientTest, SessionValidityFollowsTokenAndExpiry) {
    // An empty token is invalid even with ten seconds left. The expiry second itself is already
    // too late: kNow fails, kNow + 1 passes.
    mClient->setSession("", kNow + 10);
    EXPECT_FALSE(mClient->isSessionValid());
    mClient->setSession("tok", kNow);
    EXPECT_FALSE(mClient->isSessionValid());
    mClient->setSession("tok", kNow + 1);
    EXPECT_TRUE(mClient->isSessionValid());
}

TEST_F(HttpSocialClientTest, GraphAndRestRepliesAndTheServersErrorMap) {
    mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
    mClient->setSession(ZrTest::kTestToken, ZrTest::kTestExpiry);

    ASSERT_NE(mClient->requestWithGraphPath("me", &mRecorder), 0u);
    ASSERT_TRUE(PumpUntilEvents(1));
    ASSERT_TRUE(mRecorder.loaded && mRecorder.loaded->json);
    EXPECT_EQ((*mRecorder.loaded->json)["id"], "1001");

    ASSERT_NE(mClient->requestWithMethodName("users.getLoggedInUser", {}, "GET", &mRecorder), 0u);
    ASSERT_TRUE(PumpUntilEvents(2));
    // This reply is the bare text 1001, not an object or array: json stays empty and the text is
    // found in raw.
    EXPECT_FALSE(mRecorder.loaded->json);
    EXPECT_EQ(mRecorder.loaded->raw, "1001");

    ASSERT_NE(mClient->requestWithMethodName("fql.query", {{"query", "SELECT uid"}}, "POST", &mRecorder), 0u);
    ASSERT_TRUE(PumpUntilEvents(3));
    ASSERT_TRUE(mRecorder.loaded->json && mRecorder.loaded->json->is_array());
    EXPECT_EQ(mRecorder.loaded->json->size(), 3u);
    ZrFake::LoggedRequest query = mServer.Requests().back();
    EXPECT_EQ(query.method, "POST");
    EXPECT_EQ(query.Field("query"), "SELECT uid");
    // The test passed just the query; the client added the session's token to the posted fields
    // itself.
    EXPECT_EQ(query.Field("access_token"), ZrTest::kTestToken);

    // This token was never registered with the server, which therefore answers with its OAuth
    // error.
    mClient->setSession("refused", ZrTest::kTestExpiry);
    ASSERT_NE(mClient->requestWithGraphPath("me", &mRecorder), 0u);
    ASSERT_TRUE(PumpUntilEvents(4));
    ASSERT_TRUE(mRecorder.failed);
    EXPECT_EQ(mRecorder.failed->type, "OAuthException");
    EXPECT_EQ(mRecorder.failed->code, 400);
}

TEST_F(HttpSocialClientTest, RepliesThatAreNotWhatTheyShouldBe) {
    struct Case {
        ZrFake::Reply reply;
        const char* event;
    };
    // Status 200 is not enough for success: a body with error_code still fails. An empty body or
    // one that is not valid UTF-8 counts as loaded and must not upset the parsing.
    const Case cases[] = {
        {ZrFake::JsonReply(500, "oops"), "failed"},
        {ZrFake::JsonReply(200, R"({"error_code":190,"error_msg":"bad"})"), "failed"},
        {ZrFake::JsonReply(200, ""), "loaded"},
        {ZrFake::JsonReply(200, "\xff\xfe"), "loaded"},
    };
    mClient->setSession("tok", ZrTest::kTestExpiry);
    for (const Case& c : cases) {
        mRecorder.events.clear();
        mServer.Script("/me", c.reply);
        ASSERT_NE(mClient->requestWithGraphPath("me", &mRecorder), 0u);
        ASSERT_TRUE(PumpUntilEvents(1));
        EXPECT_EQ(mRecorder.events, std::vector<std::string>{c.event}) << c.reply.body;
    }
}

TEST_F(HttpSocialClientTest, CancelledRequestReportsNothing) {
    mClient->setSession("tok", ZrTest::kTestExpiry);
    ZrFake::Reply slow = ZrFake::JsonReply(200, "{}");
    // The delay keeps the reply from arriving before the cancel.
    slow.delay = std::chrono::milliseconds(200);
    mServer.Script("/me", slow);
    SocialRequestId id = mClient->requestWithGraphPath("me", &mRecorder);
    mClient->cancelRequest(id);
    // The transfer is gone at once: no reply can reach anyone later.
    EXPECT_TRUE(mRecorder.events.empty());
    EXPECT_EQ(mClient->RequestsInFlight(), 0u);
    EXPECT_EQ(mTransport.InFlight(), 0u);
    mTransport.Pump();
    EXPECT_TRUE(mRecorder.events.empty());
}

TEST_F(HttpSocialClientTest, LogoutEndsTheSessionHereAndAtTheServer) {
    // The token is kept here because the client forgets its own copy at logout, and the last check
    // still has to ask the server about it.
    std::string token = mServer.World().IssueToken(1001);
    mClient->setSession(token, ZrTest::kTestExpiry);
    mClient->logout(&mRecorder);
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"logout"});
    EXPECT_FALSE(mClient->isSessionValid());
    EXPECT_TRUE(mClient->accessToken().empty());
    // The delegate is told at once, but the server learns of the logout through the transport, so
    // its side has to be pumped for.
    ASSERT_TRUE(PumpUntil([&] { return !mServer.World().PlayerOfToken(token); }, ZrTest::kSocialHangLimit));
}

TEST(SessionFileTest, KeepsTheSessionReadableOnlyByTheUser) {
    ZrTest::TempDir dir;
    std::string path = dir / "social_session";
    {
        SessionFile file(path);
        file.Write("accessToken", "secret-token");
        file.Write("expirationDate", "1893456000");
        ASSERT_TRUE(file.Synchronize());
    }
    // The word struct is needed, since stat also names the function called below.
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask strips the file type from st_mode, leaving the permission bits: 0600 is read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // A new object on the same path, so the values must come from the disk and not from the
    // writer's memory.
    SessionFile again(path);
    EXPECT_EQ(again.Read("accessToken"), std::optional<std::string>("secret-token"));
    EXPECT_EQ(again.Read("expirationDate"), std::optional<std::string>("1893456000"));
    again.Remove("expirationDate");
    ASSERT_TRUE(again.Synchronize());
    EXPECT_TRUE(dir.Exists("social_session")) << "half a session is still a session";
    // With the last key gone, Synchronize removes the file instead of writing an empty one, and a
    // fresh reader finds no token.
    again.Remove("accessToken");
    ASSERT_TRUE(again.Synchronize());
    EXPECT_FALSE(SessionFile(path).Read("accessToken"));
    EXPECT_FALSE(dir.Exists("social_session")) << "an ended session leaves no file";
}

} // namespace
