// The request base over real loopback HTTP: the credential forms, the reply
// envelope, time-outs and cancels, and logs free of the session token.
#include "source/online/ops/NetworkOperation.h"
#include "tests/fakes/FakeHttpServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <optional>

using namespace Nuzo;
using namespace std::chrono_literals;

namespace {

// Both the context's address and the scripted replies use this path, so a scripted reply meets the
// request it is meant for.
const std::string kPath = "/lmx/mobile/";

// A request class that records what the base lets it see.
class ProbeRequest : public NetworkOperation {
public:
    using NetworkOperation::NetworkOperation;
    const char* className() const override { return "ProbeRequest"; }
    void processJSONResponse(const Json& reply) override {
        // The count shows whether the base handed the reply over at all; a reply it turns away
        // itself leaves it at 0.
        ++readerCalls;
        // An error set from inside the reader turns an otherwise good 200 reply into a failed
        // result, as the "class error" row below expects.
        if (JsonBool(JsonMember(reply, "probe_fails"))) setResponseError("probe says no");
    }
    int readerCalls = 0;
};

// One call of the listener, kept by value so that a test can look at it after the call has
// returned. No error here means the listener was given a null pointer.
struct Outcome {
    NetworkOperationResult result;
    std::optional<NetworkError> error;
};

// The fixture is itself the listener of the requests it starts: each report is added to mOutcomes,
// and the tests pump the transport until one is there. The size of mOutcomes therefore also shows
// a request that reports twice or not at all.
class NetworkOperationTest : public ZrTest::LoggedOnlineTest, public NetworkOperationListener {
protected:
    void SetUp() override {
        LoggedOnlineTest::SetUp();
        ASSERT_TRUE(mServer.Start());
        mContext = ContextFor(mServer.BaseUrl() + kPath);
        // Only the time-out test's own time-out ends a request.
        mContext.timeout = ZrTest::kHangLimit;
    }
    void networkOperationResult(NetworkOperation*, NetworkOperationResult result, const NetworkError* error) override {
        mOutcomes.push_back({result, error ? std::optional<NetworkError>(*error) : std::nullopt});
    }
    // Starts a GET and hands over the request. The caller must hold on to it until the outcome has
    // come, since dropping a running request ends it without a report.
    std::unique_ptr<ProbeRequest> StartGet(const std::string& action = "probe") {
        auto request = std::make_unique<ProbeRequest>(NETOP_FETCH_CONFIG, NETOP_FORMAT_JSON, this, mContext);
        std::optional<std::string> url = UrlForAction(mContext, action, ZrTest::kTestUser);
        EXPECT_TRUE(url.has_value());
        // The value has a space and an ampersand on purpose: left unencoded, the ampersand would
        // end the field after "x y" and begin another.
        if (url) AppendField(*url, "extra", "x y&z");
        EXPECT_TRUE(url && request->startConnectionToURL(*url));
        return request;
    }
    // A failed ASSERT leaves only this helper and not the test that called it, so tests check the
    // size of mOutcomes again before they index it.
    void WaitForOutcome() { ASSERT_TRUE(PumpUntil([this] { return !mOutcomes.empty(); })); }

    ZrFake::FakeHttpServer mServer;
    GameServerContext mContext;
    std::vector<Outcome> mOutcomes;
};

TEST_F(NetworkOperationTest, GetCarriesEveryCredentialEncodedOneByOne) {
    auto request = StartGet("get_configuration");
    WaitForOutcome();
    std::vector<ZrFake::LoggedRequest> log = mServer.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, kPath);
    EXPECT_EQ(log[0].Field("api"), "graph");
    EXPECT_EQ(log[0].Field("action"), "get_configuration");
    EXPECT_EQ(log[0].Field("user_id"), "1234");
    EXPECT_EQ(log[0].Field("oauth_token"), ZrTest::kTestToken);
    EXPECT_EQ(log[0].Field("expires"), "1893456000");
    EXPECT_EQ(log[0].Field("client_version"), "7");
    EXPECT_EQ(log[0].Field("extra"), "x y&z");
    // The decoded field above has its space back, while the raw query must hold none: the two
    // together show that the value was encoded on the way.
    EXPECT_EQ(log[0].rawQuery.find(' '), std::string::npos);
}

TEST_F(NetworkOperationTest, PostCarriesCredentialsAndFieldsInTheFormBody) {
    for (bool withFields : {true, false}) {
        SCOPED_TRACE(withFields);
        // Both passes share one server and one fixture. Without clearing them, the second pass
        // would find two logged requests, and its wait would end at once on the first pass's
        // outcome.
        mServer.ClearRequests();
        mOutcomes.clear();
        ProbeRequest request(NETOP_FETCH_SCORES, NETOP_FORMAT_JSON, this, mContext);
        RequestFields fields;
        if (withFields) fields = {{"friends", "7,9"}};
        ASSERT_TRUE(request.startPostWithAction("get_leaderboard", ZrTest::kTestUser, fields));
        WaitForOutcome();
        std::vector<ZrFake::LoggedRequest> log = mServer.Requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "POST");
        // The credentials, the token among them, belong in the body of a POST, so nothing may be
        // left in its address.
        EXPECT_TRUE(log[0].rawQuery.empty());
        EXPECT_EQ(log[0].Field("action"), "get_leaderboard");
        EXPECT_EQ(log[0].Field("oauth_token"), ZrTest::kTestToken);
        EXPECT_EQ(log[0].Field("friends"), withFields ? "7,9" : "");
        // With no fields to add, the separator after the credentials must not be left dangling at
        // the end.
        EXPECT_NE(log[0].body.back(), '&');
    }
}

TEST_F(NetworkOperationTest, NoSessionFormsNoRequest) {
    mSession.accessToken.clear();
    EXPECT_FALSE(UrlForAction(mContext, "get_coins", ZrTest::kTestUser).has_value());
    mSession.accessToken = ZrTest::kTestToken;
    // The token is back in place, so it is user id 0 alone that now counts as having no session.
    EXPECT_FALSE(UrlForAction(mContext, "get_coins", 0).has_value());
    ProbeRequest request(NETOP_FETCH_SCORES, NETOP_FORMAT_JSON, this, mContext);
    EXPECT_FALSE(request.startPostWithAction("get_leaderboard", 0, {}));
    // A request started by mistake would get its turn here, before the checks that nothing was
    // reported or sent.
    mTransport.Pump();
    EXPECT_TRUE(mOutcomes.empty());
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(NetworkOperationTest, ReplyEnvelopeDecidesTheResult) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        NetworkOperationResult result;
        int errorCode;         // -100: no error expected
        std::string reason;
        int readerCalls;
        std::string keptReason;   // what responseErrorReason gives afterwards
    };
    // The rows follow the order of the decisions. The HTTP status comes first: "oops" with 500
    // gives code 500, not a parse failure. Then the body must be a JSON object, so the valid array
    // [1,2] fails with code 0. Then "result" decides, and one that is not text, such as 7, counts
    // as absent and so as success. The reader runs only after all of these, and only reasons from
    // the reply or the reader are kept in the request.
    const Case cases[] = {
        {"success", 200, R"({"result":"success","v":1})", NETOP_RESULT_SUCCESS, -100, "", 1, ""},
        {"no result", 200, R"({"v":1})", NETOP_RESULT_SUCCESS, -100, "", 1, ""},
        {"not found", 404, "{}", NETOP_RESULT_FAILED, 404, "not found", 0, ""},
        {"server error", 500, "oops", NETOP_RESULT_FAILED, 500, "internal server error", 0, ""},
        {"empty body", 200, "", NETOP_RESULT_FAILED, 0, "could not parse server response", 0, ""},
        {"array", 200, "[1,2]", NETOP_RESULT_FAILED, 0, "could not parse server response", 0, ""},
        {"bad UTF-8", 200, "{\"a\":\"\xC3\x28\"}", NETOP_RESULT_FAILED, 0, "could not parse server response", 0, ""},
        {"error", 200, R"({"result":"error","reason":"invalid session key"})", NETOP_RESULT_FAILED, 0,
         "invalid session key", 0, "invalid session key"},
        {"upgrade", 200, R"({"result":"upgrade","reason":"old","message":"Please update"})", NETOP_RESULT_UPGRADE,
         -100, "", 0, "old"},
        {"class error", 200, R"({"probe_fails":true})", NETOP_RESULT_FAILED, 0, "probe says no", 1, "probe says no"},
        {"wrong kinds", 200, R"({"result":7,"reason":[1]})", NETOP_RESULT_SUCCESS, -100, "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mOutcomes.clear();
        mServer.Script(kPath, ZrFake::JsonReply(c.status, c.body));
        auto request = StartGet();
        WaitForOutcome();
        ASSERT_EQ(mOutcomes.size(), 1u);
        EXPECT_EQ(mOutcomes[0].result, c.result);
        EXPECT_EQ(request->readerCalls, c.readerCalls);
        EXPECT_EQ(request->responseErrorReason(), c.keptReason);
        // Success and upgrade both come without an error, so the checks of its parts are left out
        // for them.
        if (c.errorCode == -100) {
            EXPECT_FALSE(mOutcomes[0].error.has_value());
            continue;
        }
        ASSERT_TRUE(mOutcomes[0].error.has_value());
        EXPECT_EQ(mOutcomes[0].error->domain, "NetworkOperation error");
        EXPECT_EQ(mOutcomes[0].error->code, c.errorCode);
        EXPECT_EQ(mOutcomes[0].error->description, "ProbeRequest failed");
        EXPECT_EQ(mOutcomes[0].error->reason, c.reason);
    }
}

TEST_F(NetworkOperationTest, UpgradeKeepsTheMessageForThePlayer) {
    // Reason and message differ, so that giving the player the reason by mistake would show.
    mServer.Script(kPath, ZrFake::JsonReply(200, R"({"result":"upgrade","reason":"r","message":"Get 2.0"})"));
    auto request = StartGet();
    WaitForOutcome();
    EXPECT_EQ(request->responseUserMessage(), "Get 2.0");
}

TEST_F(NetworkOperationTest, SilentServerFailsWithTheTimeOut) {
    // This must come before StartGet, which builds the request from the context. The server never
    // answers, so nothing but these 150 ms can end the request.
    mContext.timeout = 150ms;
    ZrFake::Reply silent;
    silent.neverAnswer = true;
    mServer.Script(kPath, silent);
    auto request = StartGet();
    WaitForOutcome();
    ASSERT_EQ(mOutcomes.size(), 1u);
    EXPECT_EQ(mOutcomes[0].result, NETOP_RESULT_FAILED);
    ASSERT_TRUE(mOutcomes[0].error.has_value());
    // The code sets a time-out apart from a refused status, which carries the HTTP number, and
    // from an unusable reply, which carries 0.
    EXPECT_EQ(mOutcomes[0].error->code, -1001);
}

// The answer, held until the test lets it go, comes after the cancel.
ZrFake::Reply HeldAnswer() {
    ZrFake::Reply held = ZrFake::JsonReply(200, "{}");
    held.heldUntilReleased = true;
    return held;
}

TEST_F(NetworkOperationTest, CancelReportsOnceAndALaterCancelOnlyLogs) {
    mServer.Script(kPath, HeldAnswer());
    auto request = StartGet();
    // Waiting until the server has logged the request makes sure that the cancel meets one already
    // under way, with its answer still held.
    ASSERT_TRUE(PumpUntil([this] { return !mServer.Requests().empty(); }));
    request->cancel();
    // There is no pumping between the cancel and this check: the listener must have been called
    // from within cancel itself.
    ASSERT_EQ(mOutcomes.size(), 1u);
    EXPECT_EQ(mOutcomes[0].result, NETOP_RESULT_CANCELED);
    EXPECT_FALSE(mOutcomes[0].error.has_value());
    request->cancel();
    // A late answer that still reached the request would add a second outcome, so the count is
    // checked again only once the answer has gone out.
    ASSERT_TRUE(PumpPastAnswersOf(mServer)) << "the held answer has been sent";
    EXPECT_EQ(mOutcomes.size(), 1u);
}

TEST_F(NetworkOperationTest, DroppingARunningRequestReportsNothing) {
    mServer.Script(kPath, HeldAnswer());
    auto request = StartGet();
    ASSERT_TRUE(PumpUntil([this] { return !mServer.Requests().empty(); }));
    // Unlike cancel, destroying the request must not call the listener. The pumping after it gives
    // the held answer its chance to arrive for a request that no longer exists.
    request.reset();
    ASSERT_TRUE(PumpPastAnswersOf(mServer)) << "the held answer has been sent";
    EXPECT_TRUE(mOutcomes.empty());
}

} // namespace
