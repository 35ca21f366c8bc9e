#pragma once
// The HTTP transport the online service speaks through. A platform layer
// implements it (platform/net over libcurl); the service and its requests
// see only this interface.
//
// Every request ends in exactly one call of its completion, always on the
// thread that pumps the transport: from Pump for a reply or a failure, or
// from inside Cancel for a cancel. A request that Start refuses never calls
// its completion.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

struct HttpRequest {
    std::string method = "GET";   // "GET" or "POST"
    std::string url;               // complete, already encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The whole exchange must end within this time; the online requests
    // wait 10 seconds.
    std::chrono::milliseconds timeout{10000};
};

struct HttpResult {
    enum class Outcome { Replied, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    int status = 0;                // HTTP status when Replied
    std::string body;              // the reply bytes when Replied
    std::string error;             // why, when Failed (time-out, refused, too large)
    bool timedOut = false;         // Failed because the time ran out
};

using HttpRequestId = uint64_t;
using HttpCompletion = std::function<void(const HttpResult&)>;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Starts the request; its id, or 0 when it is refused (a scheme other
    // than http or https, plain http to a host that is not loopback, a URL
    // that does not parse), with the reason in refusal when given.
    virtual HttpRequestId Start(const HttpRequest& request, HttpCompletion completion,
                                std::string* refusal = nullptr) = 0;

    // Stops the request and calls its completion with Cancelled before
    // returning; nothing for an id that has already completed.
    virtual void Cancel(HttpRequestId id) = 0;

    // Moves every transfer on without waiting and delivers the completions
    // of those that ended. The application calls it once per update step.
    virtual void Pump() = 0;

    // Requests started and not yet completed.
    virtual size_t InFlight() const = 0;
};

} // namespace Nuzo
