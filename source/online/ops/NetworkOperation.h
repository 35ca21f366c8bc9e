#pragma once
// The base of every request of the online service: one object carries one
// request from its start to exactly one result for its listener.
//
// A game-server request runs one HTTP exchange, tests the status, parses the
// reply as a JSON object and handles its "result" forms ("error" fails,
// "upgrade" asks for a client update) before the request class reads it.
// Request classes that are not JSON override the completion instead.

#include "source/online/json/JsonRead.h"
#include "source/online/net/HttpTransport.h"
#include "source/online/ops/GameServerContext.h"
#include "source/online/ops/GameServerUrl.h"
#include "source/online/ops/NetworkOperationTypes.h"
#include "source/online/social/SocialClient.h"

#include <string>

namespace Nuzo {

class TurboCache;

class NetworkOperation : private SocialRequestDelegate {
public:
    NetworkOperation(NetworkOperationCode code, NetworkResponseFormat format, NetworkOperationListener* listener,
                     const GameServerContext& context);
    // An exchange still running is stopped without a result: whoever drops
    // a request no longer wants to hear from it.
    virtual ~NetworkOperation();
    NetworkOperation(const NetworkOperation&) = delete;
    NetworkOperation& operator=(const NetworkOperation&) = delete;

    // The request class's name, as errors and logs give it.
    virtual const char* className() const = 0;

    NetworkOperationCode opCode() const { return mOpCode; }
    const std::string& responseErrorReason() const { return mResponseErrorReason; }
    const std::string& responseUserMessage() const { return mResponseUserMessage; }
    bool isRunning() const { return mRequestId != 0 || mSocialRequest != 0; }

    // Starts a GET of the complete URL; false when the transport refused it.
    bool startConnectionToURL(const std::string& url);
    // Starts the form POST of the action's credentials and the fields to the
    // server's base URL; false without a session or when refused.
    bool startPostWithAction(const std::string& action, uint64_t userId, const RequestFields& fields);
    // Starts a request through the social-network client: a graph path, or
    // a REST method with its parameters; false without a client.
    bool startRequest(const std::string& pathOrMethod, const SocialParams& params, const std::string& httpMethod,
                      bool usingGraph);

    // Stops a running exchange, which then reports NETOP_RESULT_CANCELED
    // before this returns; after the result, only logs.
    virtual void cancel();

    // Reads the fields of a JSON reply; may call setResponseError.
    virtual void processJSONResponse(const Json& reply) { (void)reply; }
    // Writes what the reply gave into the cache, after a success.
    virtual void commitToCache(TurboCache& cache) { (void)cache; }

protected:
    // A reply arrived with this status (the body is kept in mConnectionData).
    virtual void connectionFinished();
    // The exchange failed (no answer, time-out, refused, reply too large).
    virtual void connectionFailed(const NetworkError& error);
    // The social-network request answered; the base reads nothing.
    virtual void socialRequestLoaded(const SocialResult& result);

    // A status other than 200 fails the request with the status's text;
    // true when it did.
    bool failUnlessStatusOK();
    void parseConnectionDataAsJSON();
    void setResponseError(const std::string& reason);
    void finishWithResult(NetworkOperationResult result, const NetworkError* error);
    NetworkError errorWithCode(int code, const std::string& reason) const;
    void logConnectionReport(const NetworkError* error) const;

    const GameServerContext& context() const { return mContext; }

    int mResponseStatus = 0;       // 0 until a reply arrived
    std::string mConnectionData;   // the reply bytes

private:
    bool startRequest(const HttpRequest& request);
    void onCompletion(const HttpResult& result);
    void requestDidLoad(SocialRequestId request, const SocialResult& result) override;
    void requestDidFailWithError(SocialRequestId request, const SocialError& error) override;

    NetworkOperationCode mOpCode;
    NetworkResponseFormat mResponseFormat;
    NetworkOperationListener* mListener;
    GameServerContext mContext;
    HttpRequestId mRequestId = 0;
    SocialRequestId mSocialRequest = 0;
    bool mResponseIsWellFormed = false;
    bool mResponseIsError = false;
    std::string mResponseErrorReason;
    std::string mResponseUserMessage;
};

} // namespace Nuzo
