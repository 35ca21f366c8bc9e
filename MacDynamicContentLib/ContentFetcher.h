#pragma once
// The one network call of the content update: a synchronous GET whose body
// is handed back whole. The platform implements it (over libcurl) and
// installs it for as long as it lives; without one, every download fails.
//
// What an implementation must hold to: https with the peer's certificate and
// host name verified, plain http only to a loopback address, no redirects,
// success only for status 200 with the complete body, at most maxBytes of
// body, the time-out, and an abort soon after *cancel becomes true.

#include <atomic>
#include <cstddef>
#include <string>

namespace DynamicContent {

struct FetchRequest {
    std::string url;
    size_t maxBytes = size_t{64} << 20;
    long timeoutMilliseconds = 60000;
    const std::atomic<bool>* cancel = nullptr;
};

struct FetchResult {
    bool ok = false;
    long status = 0;      // HTTP status; 0 when no response came
    std::string body;     // only when ok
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

// True for an https address, or an http address whose host is a loopback
// address (127.0.0.1, [::1] or localhost): the only addresses fetched.
bool IsPermittedContentAddress(const std::string& url);

} // namespace DynamicContent
