// The HTTP transport against a real server on loopback.
#include "platform/net/CurlHttpTransport.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Nuzo;
using namespace std::chrono_literals;

namespace {

HttpRequest GetOf(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

class CurlHttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        mServer.Route("/hello", [](const ZrFake::LoggedRequest&) { return ZrFake::JsonReply(200, R"({"ok":1})"); });
        ASSERT_TRUE(mServer.Start());
    }

    // Starts a request and records every completion it gets.
    HttpRequestId Fetch(HttpRequest request) {
        return mTransport.Start(request, [this](const HttpResult& result) { mResults.push_back(result); });
    }
    HttpRequestId Get(const std::string& path, std::chrono::milliseconds timeout = 5000ms) {
        HttpRequest request;
        request.url = mServer.BaseUrl() + path;
        request.timeout = timeout;
        return Fetch(request);
    }
    // Pumps until the server has the request (the transport sends only
    // while pumped).
    void PumpUntilReceived() {
        ASSERT_TRUE(ZrTest::PumpUntil([this] { mTransport.Pump(); }, [this] { return !mServer.Requests().empty(); }));
    }
    // Pumps as the update loop does until a completion arrived.
    void PumpUntilDone() {
        ZrTest::PumpUntil([this] { mTransport.Pump(); }, [this] { return !mResults.empty(); });
    }
    // A route whose answer the server holds until the test releases it.
    void ScriptHeld(const std::string& path) {
        ZrFake::Reply held = ZrFake::JsonReply(200, "{}");
        held.heldUntilReleased = true;
        mServer.Script(path, held);
    }

    ZrFake::FakeHttpServer mServer;
    CurlHttpTransport mTransport{64 * 1024};
    std::vector<HttpResult> mResults;
};

TEST_F(CurlHttpTransportTest, GetRoundTripDeliversStatusAndBody) {
    ASSERT_NE(Get("/hello"), 0u);
    PumpUntilDone();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].outcome, HttpResult::Outcome::Replied);
    EXPECT_EQ(mResults[0].status, 200);
    EXPECT_EQ(mResults[0].body, R"({"ok":1})");
    EXPECT_EQ(mTransport.InFlight(), 0u);
}

TEST_F(CurlHttpTransportTest, PostSendsBodyAndHeaders) {
    HttpRequest request;
    request.method = "POST";
    request.url = mServer.BaseUrl() + "/hello";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "a=1&b=x%26y";
    ASSERT_NE(Fetch(request), 0u);
    PumpUntilDone();
    ASSERT_EQ(mResults.size(), 1u);
    std::vector<ZrFake::LoggedRequest> log = mServer.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, "a=1&b=x%26y");
    EXPECT_EQ(log[0].Field("b"), "x&y");
}

TEST_F(CurlHttpTransportTest, ErrorStatusesAreRepliesNotFailures) {
    for (int status : {404, 500, 302}) {
        SCOPED_TRACE(status);
        mResults.clear();
        mServer.ClearRequests();
        ZrFake::Reply reply = ZrFake::TextReply(status, "x");
        reply.headers = {{"Location", "/hello"}};
        mServer.Script("/status", reply);
        Get("/status");
        PumpUntilDone();
        ASSERT_EQ(mResults.size(), 1u);
        EXPECT_EQ(mResults[0].outcome, HttpResult::Outcome::Replied);
        EXPECT_EQ(mResults[0].status, status);
        // A redirect is reported, never followed.
        EXPECT_EQ(mServer.Requests().size(), 1u);
    }
}

TEST_F(CurlHttpTransportTest, ServerThatNeverAnswersTimesOut) {
    ZrFake::Reply silent;
    silent.neverAnswer = true;
    mServer.Script("/silent", silent);
    Get("/silent", 200ms);
    PumpUntilDone();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].outcome, HttpResult::Outcome::Failed);
    EXPECT_TRUE(mResults[0].timedOut);
}

TEST_F(CurlHttpTransportTest, CancelGivesExactlyOneResultEvenWhenTheServerAnswersLater) {
    ScriptHeld("/late");
    HttpRequestId id = Get("/late");
    PumpUntilReceived();
    mTransport.Cancel(id);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].outcome, HttpResult::Outcome::Cancelled);
    mTransport.Cancel(id);
    // The server answers the cancelled request; a request started after that
    // answer went out completes after it, and is the only other result.
    mServer.ReleaseHeldReplies();
    ASSERT_TRUE(mServer.WaitForRepliesSent(1));
    Get("/hello");
    ASSERT_TRUE(ZrTest::PumpUntil([this] { mTransport.Pump(); }, [this] { return mResults.size() >= 2; }));
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_EQ(mResults[1].outcome, HttpResult::Outcome::Replied);
    EXPECT_EQ(mResults[1].body, R"({"ok":1})");
}

TEST_F(CurlHttpTransportTest, ReplyOverTheCapFails) {
    std::string big(3 * 1024 * 1024, 'x');
    mServer.Script("/big", ZrFake::TextReply(200, big));
    CurlHttpTransport capped;   // the default cap
    capped.Start(GetOf(mServer.BaseUrl() + "/big"), [this](const HttpResult& r) { mResults.push_back(r); });
    ZrTest::PumpUntil([&] { capped.Pump(); }, [this] { return !mResults.empty(); });
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(mResults[0].error, "the reply is too large");
}

TEST_F(CurlHttpTransportTest, CompletionsArriveOnlyDuringThePump) {
    // Held while the request is pumped out, so that no pump can take the
    // answer; then the answer is on its way, and only a pump hands it over.
    ScriptHeld("/late");
    Get("/late");
    PumpUntilReceived();
    mServer.ReleaseHeldReplies();
    ASSERT_TRUE(mServer.WaitForRepliesSent(1));
    // A while more for a transport that would hand answers over on a thread
    // of its own; a busy machine can only shorten what this looks at.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(mResults.empty());
    PumpUntilDone();
    EXPECT_EQ(mResults.size(), 1u);
}

TEST_F(CurlHttpTransportTest, RefusedUrlsNeverStartNorComplete) {
    for (const char* url : {"file:///etc/passwd", "http://192.0.2.1/x", "ftp://127.0.0.1/x", "not a url"}) {
        SCOPED_TRACE(url);
        std::string refusal;
        HttpRequest request;
        request.url = url;
        EXPECT_EQ(mTransport.Start(request, [this](const HttpResult& r) { mResults.push_back(r); }, &refusal), 0u);
        EXPECT_FALSE(refusal.empty());
    }
    mTransport.Pump();
    EXPECT_TRUE(mResults.empty());
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(CurlHttpTransportTest, CompletionMayStartTheNextRequest) {
    Fetch(GetOf(mServer.BaseUrl() + "/hello"));
    mTransport.Start(GetOf(mServer.BaseUrl() + "/hello"), [this](const HttpResult&) { Get("/hello"); });
    mResults.clear();
    PumpUntilDone();
    mResults.clear();
    PumpUntilDone();
    EXPECT_EQ(mServer.Requests().size(), 3u);
}

} // namespace
