#pragma once
// The one network call of the content update: a synchronous GET whose body
// is handed to a sink piece by piece as it arrives, so no download is ever
// held whole in memory. The platform implements it (over libcurl) and
// installs it for as long as it lives; without one, every download fails.
//
// What an implementation must hold to: https with the peer's certificate and
// host name verified, plain http only to a loopback address and only when
// the request allows it, no redirects, success only for status 200 with the
// complete body, at most maxBytes of body, the time-out, and an abort soon
// after *cancel becomes true or the sink refuses bytes.

#include <atomic>
#include <cstddef>
#include <string>

namespace DynamicContent {

// Whether plain http to a loopback address may be fetched: only developer
// builds (ZR_SERVER_SELECT, as for the server selection sheet) take it, for
// a local content server; a release build fetches https only.
bool PlainHttpToLoopbackAllowed();

// Where a download's body goes as it arrives.
class FetchSink {
public:
    virtual ~FetchSink() = default;
    // Takes the next bytes; false stops the download, which then fails.
    virtual bool Take(const void* data, size_t size) = 0;
};

struct FetchRequest {
    std::string url;
    size_t maxBytes = size_t{64} << 20;
    long timeoutMilliseconds = 60000;
    const std::atomic<bool>* cancel = nullptr;
    bool plainHttpToLoopback = PlainHttpToLoopbackAllowed();
    // Receives the body (also the bytes of a reply that then fails: only a
    // successful result makes them the file's).
    FetchSink* body = nullptr;
};

struct FetchResult {
    bool ok = false;
    long status = 0;      // HTTP status; 0 when no response came
    size_t bytes = 0;     // body bytes the sink took
    std::string error;    // why it failed, for the diagnostics
};

class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    virtual FetchResult Fetch(const FetchRequest& request) = 0;
};

// Installs the fetcher (null uninstalls); it must outlive its installation
// and every update thread that may use it.
void SetContentFetcher(ContentFetcher* fetcher);
ContentFetcher* GetContentFetcher();

// True for an https address, or, when plain http to loopback is allowed, an
// http address whose host is a loopback address (127.0.0.1, [::1] or
// localhost): the only addresses fetched.
bool IsPermittedContentAddress(const std::string& url, bool plainHttpToLoopback = PlainHttpToLoopbackAllowed());

} // namespace DynamicContent
