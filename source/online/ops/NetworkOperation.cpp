/*
 * Carries one request through either the HTTP transport or the social-network client and turns its
 * end into a result for the listener. An HTTP request goes from startRequest to onCompletion, then
 * to connectionFinished or connectionFailed; a JSON reply passes through parseConnectionDataAsJSON
 * and processJSONResponse. The social path enters through the two delegate callbacks instead. Both
 * paths end in finishWithResult, and a nonzero mRequestId or mSocialRequest marks the exchange
 * that is still running.
 */
#include "source/online/ops/NetworkOperation.h"

#include "source/online/OnlineLog.h"
#include "source/online/net/HttpStatusText.h"

namespace Nuzo {

namespace {

constexpr int kTransportTimedOut = -1001;
constexpr int kTransportFailed = -1;

} // namespace

NetworkOperation::NetworkOperation(NetworkOperationCode code, NetworkResponseFormat format,
                                   NetworkOperationListener* listener, const GameServerContext& context)
    : mOpCode(code), mResponseFormat(format), mListener(listener), mContext(context) {}

NetworkOperation::~NetworkOperation() {
    // The listener goes first, so a completion delivered from inside Cancel finds nobody to call.
    mListener = nullptr;
    if (mRequestId != 0 && mContext.transport != nullptr) mContext.transport->Cancel(mRequestId);
    if (mSocialRequest != 0 && mContext.social != nullptr) mContext.social->cancelRequest(mSocialRequest);
}

bool NetworkOperation::startRequest(const HttpRequest& request) {
    // One object holds one HTTP exchange at a time; a second start is refused until onCompletion
    // has cleared the id.
    if (mContext.transport == nullptr || mRequestId != 0) return false;
    mResponseStatus = 0;
    mConnectionData.clear();
    std::string refusal;
    // The callback holds a plain this, so the object must not go away while the transport may
    // still call it; the destructor cancels for that reason. An id of 0 means the request was
    // refused, with the cause in refusal.
    mRequestId = mContext.transport->Start(
        request, [this](const HttpResult& result) { onCompletion(result); }, &refusal);
    OnlineLog("startRequest", std::string(className()) + " " + request.method + " " + request.url);
    if (mRequestId == 0) OnlineWarn("startConnectionToURL", std::string(className()) + " not started: " + refusal);
    return mRequestId != 0;
}

bool NetworkOperation::startConnectionToURL(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.timeout = mContext.timeout;
    return startRequest(request);
}

bool NetworkOperation::startPostWithAction(const std::string& action, uint64_t userId, const RequestFields& fields) {
    std::optional<std::string> body = CredentialFields(mContext, action, userId);
    if (!body) {
        OnlineWarn("startPostWithAction", "Cannot POST for action " + action + ".  There is no session.");
        return false;
    }
    AppendFields(*body, fields);
    HttpRequest request;
    request.method = "POST";
    request.url = mContext.server;
    // The length is read here, before the body is moved into the request below; after the move the
    // size would no longer be reliable.
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                       {"Content-Length", std::to_string(body->size())}};
    request.body = std::move(*body);
    request.timeout = mContext.timeout;
    return startRequest(request);
}

bool NetworkOperation::startRequest(const std::string& pathOrMethod, const SocialParams& params,
                                    const std::string& httpMethod, bool usingGraph) {
    if (mContext.social == nullptr || mSocialRequest != 0) return false;
    // A graph path is sent without params and httpMethod; they matter only to the REST form.
    mSocialRequest = usingGraph ? mContext.social->requestWithGraphPath(pathOrMethod, this)
                                : mContext.social->requestWithMethodName(pathOrMethod, params, httpMethod, this);
    OnlineLog("startRequest", std::string(className()) + " " + pathOrMethod);
    return mSocialRequest != 0;
}

void NetworkOperation::cancel() {
    OnlineLog("cancel", std::string("Canceling ") + className());
    // No result is reported here: the transport answers with the Cancelled outcome, and
    // onCompletion clears the id and tells the listener. Finishing here as well would report
    // twice.
    if (mRequestId != 0 && mContext.transport != nullptr) mContext.transport->Cancel(mRequestId);
    if (mSocialRequest != 0 && mContext.social != nullptr) {
        // The client stops the request without a report: this one is the
        // cancel's.
        mContext.social->cancelRequest(mSocialRequest);
        // Cleared before the listener hears of it, so isRunning() is already false and the
        // destructor does not cancel the same request again.
        mSocialRequest = 0;
        finishWithResult(NETOP_RESULT_CANCELED, nullptr);
    }
}

void NetworkOperation::requestDidLoad(SocialRequestId, const SocialResult& result) {
    mSocialRequest = 0;
    socialRequestLoaded(result);
}

// An answer counts as success by default; a class that wants its content overrides this and must
// call finishWithResult itself.
void NetworkOperation::socialRequestLoaded(const SocialResult&) { finishWithResult(NETOP_RESULT_SUCCESS, nullptr); }

void NetworkOperation::requestDidFailWithError(SocialRequestId, const SocialError& failure) {
    mSocialRequest = 0;
    NetworkError error;
    error.code = failure.code;
    error.description = failure.description;
    error.reason = failure.message;
    OnlineLog("requestDidFailWithError", "REQUEST REPORT\nREQUEST ERROR: " + failure.description);
    finishWithResult(NETOP_RESULT_FAILED, &error);
}

void NetworkOperation::onCompletion(const HttpResult& result) {
    // The exchange is over, so the id goes before any result is given: a listener that drops the
    // request then triggers no Cancel for it.
    mRequestId = 0;
    switch (result.outcome) {
    case HttpResult::Outcome::Cancelled:
        finishWithResult(NETOP_RESULT_CANCELED, nullptr);
        return;
    case HttpResult::Outcome::Failed: {
        NetworkError error;
        // The code lets a listener tell a time-out (-1001) from the other transport failures (-1).
        error.code = result.timedOut ? kTransportTimedOut : kTransportFailed;
        error.description = result.error;
        error.reason = result.error;
        connectionFailed(error);
        return;
    }
    case HttpResult::Outcome::Replied:
        mResponseStatus = result.status;
        mConnectionData = result.body;
        connectionFinished();
        return;
    }
}

void NetworkOperation::connectionFailed(const NetworkError& error) {
    logConnectionReport(&error);
    finishWithResult(NETOP_RESULT_FAILED, &error);
}

// On true the listener has already been told and may have dropped the request, so the caller must
// return at once. Only 200 passes: a 204 fails too, with 204 as the error code.
bool NetworkOperation::failUnlessStatusOK() {
    if (mResponseStatus == 200) return false;
    NetworkError error = errorWithCode(mResponseStatus, HttpStatusText(mResponseStatus));
    logConnectionReport(&error);
    finishWithResult(NETOP_RESULT_FAILED, &error);
    return true;
}

void NetworkOperation::connectionFinished() {
    if (failUnlessStatusOK()) return;
    // Any other format gets no result here, so a class using it over HTTP must override this
    // method and finish the request itself.
    if (mResponseFormat == NETOP_FORMAT_JSON) parseConnectionDataAsJSON();
}

void NetworkOperation::parseConnectionDataAsJSON() {
    mResponseIsError = false;
    mResponseErrorReason.clear();
    std::optional<Json> reply = ParseJson(mConnectionData);
    // Valid JSON that is not an object, such as an array, is refused as well, because the members
    // below are read by name.
    mResponseIsWellFormed = reply && reply->is_object();
    if (!mResponseIsWellFormed) {
        NetworkError error = errorWithCode(0, "could not parse server response");
        logConnectionReport(&error);
        finishWithResult(NETOP_RESULT_FAILED, &error);
        return;
    }
    std::string result = JsonText(JsonMember(*reply, "result"));
    if (result == "error") {
        mResponseIsError = true;
        mResponseErrorReason = JsonText(JsonMember(*reply, "reason"));
        NetworkError error = errorWithCode(0, mResponseErrorReason);
        // Logged before finishing, since finishWithResult discards the reply bytes that the report
        // prints.
        logConnectionReport(&error);
        finishWithResult(NETOP_RESULT_FAILED, &error);
        return;
    }
    if (result == "upgrade") {
        mResponseErrorReason = JsonText(JsonMember(*reply, "reason"));
        mResponseUserMessage = JsonText(JsonMember(*reply, "message"));
        // An upgrade is not a failure: the error is null, and the listener gets the texts from
        // responseErrorReason() and responseUserMessage().
        finishWithResult(NETOP_RESULT_UPGRADE, nullptr);
        return;
    }
    processJSONResponse(*reply);
    // processJSONResponse may have called setResponseError, which only records the reason; this
    // test turns it into the failed result.
    if (mResponseIsError) {
        NetworkError error = errorWithCode(0, mResponseErrorReason);
        logConnectionReport(&error);
        finishWithResult(NETOP_RESULT_FAILED, &error);
        return;
    }
    finishWithResult(NETOP_RESULT_SUCCESS, nullptr);
}

void NetworkOperation::setResponseError(const std::string& reason) {
    mResponseIsError = true;
    mResponseErrorReason = reason;
}

// Must be the last step of a path: once the listener has run, this object may be gone and no
// member may be touched.
void NetworkOperation::finishWithResult(NetworkOperationResult result, const NetworkError* error) {
    // The reply bytes go before the listener hears the result: the listener
    // may drop this request while it handles it.
    mConnectionData.clear();
    // clear() alone may keep the buffer allocated; this asks for the memory back.
    mConnectionData.shrink_to_fit();
    if (mListener != nullptr) mListener->networkOperationResult(this, result, error);
}

NetworkError NetworkOperation::errorWithCode(int code, const std::string& reason) const {
    NetworkError error;
    error.code = code;
    error.description = std::string(className()) + " failed";
    error.reason = reason;
    OnlineLog("errorWithCode", error.description);
    return error;
}

void NetworkOperation::logConnectionReport(const NetworkError* error) const {
    std::string report = "CONNECTION REPORT";
    if (error != nullptr) report += "\nCONNECTION ERROR: " + error->description;
    // Status 0 means that no reply arrived, so a transport failure is logged without a status
    // line.
    if (mResponseStatus != 0) {
        report += "\nRESPONSE STATUS: " + std::to_string(mResponseStatus) + " " + HttpStatusText(mResponseStatus);
    }
    if (!mConnectionData.empty()) report += "\nRESPONSE: " + mConnectionData;
    OnlineLog("logConnectionReport", report);
}

} // namespace Nuzo
