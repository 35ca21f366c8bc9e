#pragma once
// The HTTP transport over libcurl's multi interface, driven by Pump from the
// application's update step: transfers move on without a thread of their
// own, and every completion runs on the thread that pumps.
//
//   [X] GET and POST    [X] time-out per request   [X] reply size cap
//   [X] http/https only, plain http only to loopback
//   [X] TLS peer and host verification   [ ] redirects (never followed)
//   [ ] cookies, authentication challenges, proxies for loopback

#include "source/online/net/HttpTransport.h"

#include <cstddef>
#include <map>
#include <memory>

namespace Nuzo {

class CurlHttpTransport : public HttpTransport {
public:
    // Replies longer than this fail; the game server's largest reply is a
    // few kilobytes, a friend's picture a few tens.
    static constexpr size_t kDefaultMaxReplyBytes = 2 * 1024 * 1024;

    explicit CurlHttpTransport(size_t maxReplyBytes = kDefaultMaxReplyBytes);
    // Drops every transfer still running without calling its completion:
    // whoever started them is being torn down too.
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    HttpRequestId Start(const HttpRequest& request, HttpCompletion completion,
                        std::string* refusal = nullptr) override;
    void Cancel(HttpRequestId id) override;
    void Pump() override;
    size_t InFlight() const override { return mTransfers.size(); }

    // One running exchange (defined in the .cpp; named here so libcurl's
    // callbacks there can reach it).
    struct Transfer;

private:
    void Release(Transfer& transfer);

    void* mMulti = nullptr;   // CURLM*
    size_t mMaxReplyBytes;
    HttpRequestId mNextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> mTransfers;
};

} // namespace Nuzo
