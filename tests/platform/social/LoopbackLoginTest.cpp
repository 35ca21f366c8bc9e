// The login that comes back over loopback, against the local social
// network, with a scripted browser of its own HTTP client: the page asks
// for a code with a proof key, the Allow link brings the code to the game's
// port, the code becomes the session; a wrong state, a second answer, a
// time-out and a logout change nothing, and local clients that dawdle on
// every place of the port cannot keep the answer out. Also the local
// social network's redirect rules and the proof key's known answer. The
// feed dialog comes back the same way, with its own state, and ends as
// cancelled shortly after the player comes back to the game without an
// answer and stays; a glance at the game does not end it. Both wait five
// minutes of the steady clock for the player, whatever the wall clock does,
// and a page left unanswered ends as not completed.
#include "NetText/NetText.h"
#include "platform/social/LoginProof.h"
#include "tests/fakes/ScriptedBrowser.h"
#include "tests/platform/social/SocialClientFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <regex>
#include <thread>

using namespace Nuzo;
using ZrFake::BrowserGet;

namespace {

class SessionRecorder : public SocialSessionDelegate {
public:
    void fbDidLogin() override { events.push_back("login"); }
    void fbDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "cancelled" : "not logged in"); }
    void fbDidLogout() override { events.push_back("logout"); }
    // The browser has answered; the client finishes the login by itself.
    void reLogin() override { events.push_back("answered"); }
    std::vector<std::string> events;
};

class DialogRecorder : public SocialDialogDelegate {
public:
    void dialogDidSucceed() override { events.push_back("posted"); }
    void dialogDidCancel() override { events.push_back("cancelled"); }
    void dialogDidFailWithError(const SocialError&) override { events.push_back("failed"); }
    std::vector<std::string> events;
};

struct BrowserReply {
    int status = 0; // 0: no connection
    std::string page;
};

std::string Parameter(const std::string& url, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(url, match, std::regex("[?&#]" + key + "=([^&#]*)"))) return {};
    return PercentDecode(match[1]).value_or("");
}

// The token a code exchange answers with; empty when refused.
std::string TokenForCode(const std::string& url, const std::string& form) {
    CurlHttpTransport transport;
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = form;
    request.timeout = ZrTest::kSocialHangLimit;
    std::string body;
    bool done = false;
    transport.Start(request, [&](const HttpResult& result) { body = result.body, done = true; });
    const auto end = std::chrono::steady_clock::now() + ZrTest::kSocialHangLimit;
    while (!done && std::chrono::steady_clock::now() < end) transport.Pump();
    std::optional<Json> reply = ParseJson(body);
    return reply ? JsonText(JsonMember(*reply, "access_token")) : "";
}

// Local clients that each send a request head a byte a second, never
// finishing it, and connect again as soon as they are dropped, until
// destroyed. A connection the port does not take at once is given up and
// tried again, so the clients keep knocking while a browser's own attempts
// back off. Their pace is real time: that is what they are.
class DawdlingClients {
public:
    DawdlingClients(int port, int count) : mConnections(static_cast<size_t>(count)) {
        for (int i = 0; i < count; ++i) mThreads.emplace_back([this, port, i] { Dawdle(port, mConnections[i]); });
    }
    ~DawdlingClients() {
        mStop = true;
        for (std::thread& thread : mThreads) thread.join();
    }
    // Whether every client has been dropped once and is connected again:
    // each has held a place of the listener, and all of them stand in the
    // system's queue or hold the places again.
    bool EachBack() const {
        for (const std::atomic<int>& connections : mConnections)
            if (connections < 2) return false;
        return true;
    }

private:
    void Dawdle(int port, std::atomic<int>& connections) {
        const std::string head = "GET /authorize?state=";
        while (!mStop) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            const bool connected = Connect(socket, address);
            if (connected) ++connections;
            for (size_t sent = 0; connected && !mStop; ++sent) {
                if (send(socket, &head[sent % head.size()], 1, MSG_NOSIGNAL) != 1) break;
                // A second to the next byte, unless the listener drops the
                // connection first (it never answers half a head).
                pollfd watch{socket, POLLIN, 0};
                if (poll(&watch, 1, 1000) != 0) break;
            }
            close(socket);
            // Refused once nothing listens: knocks again a moment later.
            if (!connected) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Connects within a moment or gives up.
    static bool Connect(int socket, const sockaddr_in& address) {
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return true;
        if (errno != EINPROGRESS) return false;
        pollfd watch{socket, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof(error);
        return poll(&watch, 1, 100) == 1 && getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
               error == 0;
    }

    std::atomic<bool> mStop{false};
    std::vector<std::atomic<int>> mConnections;
    std::vector<std::thread> mThreads;
};

class LoopbackLoginTest : public ZrTest::SocialClientFixture {
protected:
    LoopbackLoginTest() : SocialClientFixture(HttpSocialClient::LoginReturn::Loopback) {}

    // The login page the game opened, loaded: its Allow link.
    std::string StartLogin() {
        mRecorder.events.clear();
        mClient->authorize({}, &mRecorder);
        std::string page;
        if (mOpened.empty() || BrowserGet(mOpened.back(), &page) != 200) return {};
        std::smatch link;
        return std::regex_search(page, link, std::regex("href=\"([^\"]+)\"")) ? std::string(link[1]) : "";
    }
    // The browser visits the address while the game goes on polling.
    BrowserReply Visit(const std::string& url) {
        return WhilePumping<BrowserReply>([url] {
            BrowserReply reply;
            reply.status = BrowserGet(url, &reply.page);
            return reply;
        });
    }
    template <typename Result>
    Result WhilePumping(std::function<Result()> browser) {
        std::future<Result> visit = std::async(std::launch::async, std::move(browser));
        // Until the browser is done, however slow the machine: its own
        // time-outs end a visit that gets no answer.
        PumpClientUntil([&] { return visit.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
        return visit.get();
    }
    // The game's updates go on until the condition holds.
    bool PumpClientUntil(const std::function<bool()>& done) {
        return PumpUntil(
            [&] {
                mClient->pump();
                return done();
            },
            ZrTest::kSocialHangLimit);
    }
    bool PumpUntilLoginEvents(size_t count) {
        return PumpClientUntil([&] { return mRecorder.events.size() >= count; });
    }
    std::string Redirect() const { return Parameter(mOpened.back(), "redirect_uri"); }
    std::string State() const { return Parameter(mOpened.back(), "state"); }

    SessionRecorder mRecorder;
    DialogRecorder mDialog;
};

TEST_F(LoopbackLoginTest, TheAllowLinkBringsACodeToTheGamesPortAndTheCodeBecomesTheSession) {
    const std::string allow = StartLogin();
    ASSERT_EQ(mOpened.size(), 1u);
    const std::string& page = mOpened[0];
    EXPECT_TRUE(std::regex_search(Redirect(), std::regex("^http://127\\.0\\.0\\.1:[0-9]+/authorize$"))) << Redirect();
    EXPECT_EQ(Parameter(page, "response_type"), "code");
    EXPECT_EQ(Parameter(page, "code_challenge_method"), "S256");
    EXPECT_EQ(Parameter(page, "code_challenge").size(), 43u);
    EXPECT_EQ(State().size(), 32u);
    EXPECT_TRUE(mClient->WaitingForLoopbackAnswer());
    ASSERT_TRUE(allow.starts_with(Redirect() + "?code=")) << allow;
    EXPECT_EQ(Parameter(allow, "state"), State());
    EXPECT_EQ(allow.find("access_token"), std::string::npos) << "the token never travels through the browser";

    const BrowserReply answer = Visit(allow);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.page.find("ZorORAre has your answer"), std::string::npos) << answer.page;
    ASSERT_TRUE(PumpUntilLoginEvents(2));
    EXPECT_EQ(mRecorder.events, (std::vector<std::string>{"answered", "login"}));
    EXPECT_TRUE(mClient->isSessionValid());
    EXPECT_EQ(mClient->expirationDate(), mNow + 86400);
    EXPECT_EQ(mServer.World().PlayerOfToken(mClient->accessToken()), std::optional<uint64_t>(1001));
    const ZrFake::LoggedRequest exchange = mServer.Requests().back();
    EXPECT_EQ(exchange.path, "/oauth/access_token");
    EXPECT_EQ(exchange.method, "POST");
    EXPECT_EQ(CodeChallenge(exchange.Field("code_verifier")), Parameter(page, "code_challenge"));

    // A second answer finds nobody listening.
    EXPECT_EQ(BrowserGet(allow), 0);
    mClient->pump();
    EXPECT_EQ(mRecorder.events, (std::vector<std::string>{"answered", "login"}));
}

TEST_F(LoopbackLoginTest, EveryOtherEndOfTheAttemptAndWhatItLeavesBehind) {
    struct Row {
        const char* name;
        std::function<void(const std::string& allow)> act;
        std::vector<std::string> events;
    };
    using namespace std::chrono_literals;
    constexpr auto kLimit = HttpSocialClient::kLoginTimeLimit;
    // The wall clock moved (seconds), as a suspend or a clock set by hand
    // moves it, and the steady clock on: the login still waits.
    auto stillWaitingAfter = [&](int64_t wallJump, std::chrono::steady_clock::duration steady) {
        mNow += wallJump;
        mSteadyNow += steady;
        mClient->pump();
        EXPECT_TRUE(mRecorder.events.empty());
        EXPECT_TRUE(mClient->WaitingForLoopbackAnswer());
    };
    auto answered45SecondsInWith = [&](int64_t wallJump) {
        return [&, wallJump](const std::string& allow) {
            stillWaitingAfter(wallJump, 45s);
            EXPECT_EQ(Visit(allow).status, 200);
        };
    };
    auto unansweredWith = [&](int64_t wallJump) {
        return [&, wallJump](const std::string&) {
            stillWaitingAfter(wallJump, kLimit - 1ms);
            mSteadyNow += 1ms;
        };
    };
    const Row rows[] = {
        {"a wrong state changes nothing; the right answer still logs in",
         [&](const std::string& allow) {
             const std::string forged = std::regex_replace(allow, std::regex("state=[0-9a-f]+"), "state=0123");
             // Turned away by the poll that read it: nothing more is to come.
             EXPECT_EQ(Visit(forged).status, 400);
             EXPECT_TRUE(mRecorder.events.empty());
             EXPECT_TRUE(mClient->WaitingForLoopbackAnswer());
             EXPECT_EQ(Visit(allow).status, 200);
         },
         {"answered", "login"}},
        {"the player says no",
         [&](const std::string&) {
             EXPECT_EQ(Visit(Redirect() + "?error=access_denied&error_reason=user_denied&state=" + State()).status,
                       200);
         },
         {"cancelled"}},
        {"an answer with neither code nor error",
         [&](const std::string&) { EXPECT_EQ(Visit(Redirect() + "?state=" + State()).status, 200); },
         {"not logged in"}},
        {"the network refuses the code",
         [&](const std::string& allow) {
             mServer.Script("/oauth/access_token",
                            ZrFake::JsonReply(400, R"({"error":{"type":"OAuthException","message":"bad code"}})"));
             EXPECT_EQ(Visit(allow).status, 200);
         },
         {"answered", "not logged in"}},
        {"no answer in time: not completed, which is no failure", unansweredWith(0), {"cancelled"}},
        {"the wall clock an hour ahead: an answer 45 s in still logs in", answered45SecondsInWith(3600),
         {"answered", "login"}},
        {"the wall clock an hour back: an answer 45 s in logs in", answered45SecondsInWith(-3600),
         {"answered", "login"}},
        {"the wall clock an hour ahead: no answer ends the login at the steady clock's limit, not before",
         unansweredWith(3600), {"cancelled"}},
        {"the wall clock an hour back: no answer ends the login at the steady clock's limit, not an hour later",
         unansweredWith(-3600), {"cancelled"}},
        {"answered just before the limit: the code exchange going on past it still logs in",
         [&](const std::string& allow) {
             ZrFake::Reply held = ZrFake::JsonReply(200, R"({"access_token":"EAAlate","expires_in":3600})");
             held.heldUntilReleased = true;
             mServer.Script("/oauth/access_token", held);
             stillWaitingAfter(0, kLimit - 1s);
             EXPECT_EQ(Visit(allow).status, 200);
             ASSERT_TRUE(PumpUntilLoginEvents(1));
             mSteadyNow += 1min;
             mClient->pump();
             EXPECT_EQ(mRecorder.events, std::vector<std::string>{"answered"}) << "the exchange is still waited for";
             mServer.ReleaseHeldReplies();
         },
         {"answered", "login"}},
        {"the player logs out (the login screen's CANCEL)",
         [&](const std::string&) { mClient->logout(&mRecorder); },
         {"logout"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mClient->setSession("", 0);
        const std::string allow = StartLogin();
        ASSERT_FALSE(allow.empty());
        row.act(allow);
        ASSERT_TRUE(PumpUntilLoginEvents(row.events.size()));
        EXPECT_EQ(mRecorder.events, row.events);
        // Whatever ended the attempt, nothing listens for another answer.
        EXPECT_FALSE(mClient->WaitingForLoopbackAnswer());
        EXPECT_EQ(BrowserGet(allow), 0);
        mClient->pump();
        EXPECT_EQ(mRecorder.events, row.events);
    }
}

TEST_F(LoopbackLoginTest, NoBrowserEndsTheLoginAtOnceAndClosesThePort) {
    mBrowserWorks = false;
    mClient->authorize({}, &mRecorder);
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"not logged in"});
    EXPECT_FALSE(mClient->WaitingForLoopbackAnswer());
    EXPECT_EQ(BrowserGet(Redirect() + "?code=x&state=" + State()), 0);
}

// An opener that ran the browser itself and failed after it had counted as
// showing the page: the login ends as one with no browser, as if it had
// failed at once, and nothing listens for an answer.
TEST_F(LoopbackLoginTest, ABrowserThatFailsLateEndsTheLoginAsNoBrowserAndClosesThePort) {
    std::string failed;
    mClient->SetOpenerFailedLate([&failed](const std::string& url) { return url == failed; });
    mClient->authorize({}, &mRecorder);
    mClient->pump();
    ASSERT_TRUE(mRecorder.events.empty());
    ASSERT_TRUE(mClient->WaitingForLoopbackAnswer());
    failed = mOpened.back();
    mClient->pump();
    EXPECT_EQ(mRecorder.events, std::vector<std::string>{"not logged in"});
    EXPECT_FALSE(mClient->WaitingForLoopbackAnswer());
    EXPECT_EQ(BrowserGet(Redirect() + "?code=x&state=" + State()), 0);
}

TEST_F(LoopbackLoginTest, ClientsDawdlingOnEveryPlaceOfThePortCannotKeepTheBrowsersAnswerOut) {
    // As many as the listener's places, and a crowd that outnumbers them
    // sixteen times over and knocks again at once when it is not let in.
    for (int crowd : {16, 256}) {
        SCOPED_TRACE(std::to_string(crowd) + " dawdlers");
        mClient->setSession("", 0);
        const std::string allow = StartLogin();
        ASSERT_FALSE(allow.empty());
        const std::string redirect = Redirect();
        std::smatch port;
        ASSERT_TRUE(std::regex_search(redirect, port, std::regex(":([0-9]+)/")));
        DawdlingClients dawdlers(std::stoi(port[1]), crowd);
        // The dawdlers have held the listener's places, been dropped (for
        // sending no whole head, or to make room for those waiting), and
        // are back for more, ahead of the browser.
        ASSERT_TRUE(PumpClientUntil([&] { return dawdlers.EachBack(); }));
        EXPECT_TRUE(mRecorder.events.empty());
        ASSERT_EQ(Visit(allow).status, 200) << "the browser waits for a place instead of being reset";
        ASSERT_TRUE(PumpUntilLoginEvents(2));
        EXPECT_EQ(mRecorder.events, (std::vector<std::string>{"answered", "login"}));
        EXPECT_TRUE(mClient->isSessionValid());
    }
}

TEST_F(LoopbackLoginTest, TheFeedDialogAnswersOverLoopbackWithItsOwnState) {
    struct Row {
        const char* name;
        std::function<void(const std::string& page)> act;
        std::vector<std::string> events;
        size_t posts;
    };
    auto answer = [&](const std::string& page, ZrFake::BrowserAnswer pressed) {
        return WhilePumping<ZrFake::BrowserVisit>([page, pressed] { return ZrFake::AnswerPage(page, pressed); });
    };
    using namespace std::chrono_literals;
    constexpr auto kGrace = HttpSocialClient::kDialogFocusGrace;
    auto stillWaitingAfter = [&](std::chrono::milliseconds wait) {
        mSteadyNow += wait;
        mClient->pump();
        EXPECT_TRUE(mDialog.events.empty()) << "an answer on its way may still come";
        EXPECT_TRUE(mClient->WaitingForLoopbackDialog());
    };
    const Row rows[] = {
        {"Share: the post is recorded and its id comes back",
         [&](const std::string& page) {
             const ZrFake::BrowserVisit visit = answer(page, ZrFake::BrowserAnswer::Yes);
             EXPECT_EQ(visit.pageStatus, 200);
             EXPECT_EQ(visit.answerStatus, 200);
             EXPECT_TRUE(visit.allowLink.starts_with(Redirect() + "?post_id=")) << visit.allowLink;
         },
         {"posted"},
         1},
        {"Cancel: straight back, nothing posted",
         [&](const std::string& page) { EXPECT_EQ(answer(page, ZrFake::BrowserAnswer::No).answerStatus, 200); },
         {"cancelled"},
         0},
        {"an answer with another state is turned away; the wait goes on",
         [&](const std::string& page) {
             EXPECT_EQ(Visit(Redirect() + "?post_id=1001_9&state=0123").status, 400);
             EXPECT_TRUE(mDialog.events.empty());
             EXPECT_TRUE(mClient->WaitingForLoopbackDialog());
             EXPECT_EQ(answer(page, ZrFake::BrowserAnswer::Yes).answerStatus, 200);
         },
         {"posted"},
         1},
        {"no answer in time, the wall clock set an hour back meanwhile: the page was closed",
         [&](const std::string&) {
             mNow -= 3600;
             stillWaitingAfter(HttpSocialClient::kLoginTimeLimit - 1ms);
             mSteadyNow += 1ms;
         },
         {"cancelled"},
         0},
        {"the wall clock set an hour ahead: an answer 45 s in still counts",
         [&](const std::string& page) {
             mNow += 3600;
             stillWaitingAfter(45s);
             EXPECT_EQ(answer(page, ZrFake::BrowserAnswer::Yes).answerStatus, 200);
         },
         {"posted"},
         1},
        {"the player comes back to the game without an answer and stays: cancelled once the grace has passed",
         [&](const std::string&) {
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             stillWaitingAfter(kGrace - 1ms);
             mSteadyNow += 1ms;
         },
         {"cancelled"},
         0},
        {"an answer that comes within the grace still counts",
         [&](const std::string& page) {
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             mSteadyNow += kGrace - 1ms;
             EXPECT_EQ(answer(page, ZrFake::BrowserAnswer::Yes).answerStatus, 200);
         },
         {"posted"},
         1},
        {"a glance at the game: the focus leaves again within the grace and a later answer still counts",
         [&](const std::string& page) {
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             mSteadyNow += kGrace - 1ms;
             mClient->handleWillResignActive();
             stillWaitingAfter(10 * kGrace);
             EXPECT_EQ(answer(page, ZrFake::BrowserAnswer::Yes).answerStatus, 200);
         },
         {"posted"},
         1},
        {"a glance, then back to stay: the grace counts from the last return",
         [&](const std::string&) {
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             mSteadyNow += kGrace - 1ms;
             mClient->handleWillResignActive();
             mSteadyNow += 1min;
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             stillWaitingAfter(kGrace - 1ms);
             mSteadyNow += 1ms;
         },
         {"cancelled"},
         0},
        {"away again, the dialog's own limit still ends it",
         [&](const std::string&) {
             EXPECT_TRUE(mClient->handleDidBecomeActive());
             mClient->handleWillResignActive();
             mSteadyNow += HttpSocialClient::kLoginTimeLimit;
         },
         {"cancelled"},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mDialog.events.clear();
        const size_t postsBefore = mServer.FeedPosts().size();
        ASSERT_TRUE(mClient->dialog("feed", {{"app_id", "key"}, {"name", "A <Star> Medal"}}, &mDialog));
        const std::string& page = mOpened.back();
        EXPECT_TRUE(page.starts_with(mServer.BaseUrl() + "/dialog/feed?app_id=key&name=")) << page;
        EXPECT_TRUE(std::regex_search(Redirect(), std::regex("^http://127\\.0\\.0\\.1:[0-9]+/feed$"))) << Redirect();
        EXPECT_EQ(State().size(), 32u);
        row.act(page);
        ASSERT_TRUE(PumpClientUntil([&] { return mDialog.events.size() >= row.events.size(); }));
        EXPECT_EQ(mDialog.events, row.events);
        EXPECT_FALSE(mClient->WaitingForLoopbackDialog());
        EXPECT_FALSE(mClient->handleDidBecomeActive()) << "no dialog waits any more";
        const std::vector<ZrFake::FakeFeedPost> posts = mServer.FeedPosts();
        ASSERT_EQ(posts.size(), postsBefore + row.posts);
        if (row.posts == 1) {
            EXPECT_EQ(posts.back().fields.at("name"), "A <Star> Medal");
        }
    }
}

TEST(LocalSocialNetworkLogin, RedirectsAreTheGamesLaunchUrlOrLoopbackOnly) {
    ZrFake::FakeOnlineServer server{"test-secret"};
    ASSERT_TRUE(server.Start());
    const std::string pkce =
        "&response_type=code&code_challenge=" + CodeChallenge("verifier") + "&code_challenge_method=S256&state=s1";
    struct Row {
        const char* redirect;
        const char* more;
        int status;
    };
    const Row rows[] = {
        {"fb10000000001://authorize", "&type=user_agent", 200},
        {"http://127.0.0.1:5000/authorize", pkce.c_str(), 200},
        {"http://127.0.0.1:5000", pkce.c_str(), 200},
        {"http://127.0.0.1:5000/authorize", "&response_type=code&state=s1", 400},
        {"http://127.0.0.1:5000/authorize", "&type=user_agent", 400},
        {"http://localhost:5000/authorize", pkce.c_str(), 400},
        {"http://127.0.0.1.example.com:5000/authorize", pkce.c_str(), 400},
        {"http://127.0.0.1:5000@example.com/authorize", pkce.c_str(), 400},
        {"http://127.0.0.1:99999/authorize", pkce.c_str(), 400},
        {"http://127.0.0.1:5000/authorize?next=x", pkce.c_str(), 400},
        {"https://127.0.0.1:5000/authorize", pkce.c_str(), 400},
        {"https://example.com/authorize", pkce.c_str(), 400},
        {"fb999://authorize", "&type=user_agent", 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.redirect);
        std::string page;
        EXPECT_EQ(BrowserGet(server.BaseUrl() + "/dialog/oauth?client_id=10000000001&redirect_uri=" +
                                 PercentEncode(row.redirect) + row.more,
                             &page),
                  row.status);
        EXPECT_EQ(page.find("href") != std::string::npos, row.status == 200)
            << "an Allow link only for a redirect taken";
    }
}

TEST(LocalSocialNetworkLogin, ACodeBuysOneTokenOnlyWithItsVerifierAndRedirect) {
    ZrFake::FakeOnlineServer server{"test-secret"};
    ASSERT_TRUE(server.Start());
    ZrFake::FakeOnlineWorld& world = server.World();
    const std::string redirect = "http://127.0.0.1:5000/authorize";
    struct Row {
        const char* name;
        const char* verifier;
        std::string redirect;
        bool twice;
        bool token;
    };
    const Row rows[] = {
        {"the verifier and redirect", "verifier", redirect, false, true},
        {"another verifier", "other", redirect, false, false},
        {"another redirect", "verifier", "http://127.0.0.1:5001/authorize", false, false},
        {"a code used twice", "verifier", redirect, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string code = world.IssueLoginCode({1002, "10000000001", redirect, CodeChallenge("verifier")});
        const std::string form = FormEncode({{"client_id", "10000000001"},
                                             {"redirect_uri", row.redirect},
                                             {"grant_type", "authorization_code"},
                                             {"code", code},
                                             {"code_verifier", row.verifier}});
        auto exchange = [&] { return TokenForCode(server.BaseUrl() + "/oauth/access_token", form); };
        if (row.twice) {
            EXPECT_FALSE(exchange().empty());
        }
        const std::string token = exchange();
        EXPECT_EQ(!token.empty(), row.token);
        if (!token.empty()) {
            EXPECT_EQ(world.PlayerOfToken(token), std::optional<uint64_t>(1002));
        }
    }
}

TEST(LoginProofTest, TheChallengeIsTheVerifiersSha256InBase64Url) {
    // The example of the proof key's definition (RFC 7636, appendix B).
    EXPECT_EQ(CodeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string verifier = NewCodeVerifier();
    EXPECT_TRUE(std::regex_match(verifier, std::regex("[A-Za-z0-9._~-]{64}"))) << verifier;
    EXPECT_NE(verifier, NewCodeVerifier());
    EXPECT_TRUE(std::regex_match(NewLoginState(), std::regex("[0-9a-f]{32}")));
    EXPECT_NE(NewLoginState(), NewLoginState());
}

} // namespace
