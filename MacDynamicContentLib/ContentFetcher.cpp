/*
 * Keeps the process-wide pointer to the installed fetcher and decides which addresses may be
 * fetched. The pointer is atomic, so one thread can install it while another reads it, but that
 * does not keep the fetcher alive. The address check cuts the authority out of the URL and has
 * SplitAuthority separate host from port; the host must then be a loopback one unless the scheme
 * is https.
 */
#include "MacDynamicContentLib/ContentFetcher.h"

namespace DynamicContent {

namespace {
std::atomic<ContentFetcher*> gContentFetcher{nullptr};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Splits "host[:port]"; false for user information or a port that is not
// all digits.
bool SplitAuthority(const std::string& authority, std::string& host) {
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    size_t portStart = authority.rfind(':');
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        // Colons inside the brackets belong to the address, so the earlier search result is
        // replaced: "[::1]:8080" has its port colon at 5, and "[::1]" has none.
        portStart = close + 1 < authority.size() ? close + 1 : std::string::npos;
        if (portStart != std::string::npos && authority[portStart] != ':') return false;
    }
    host = authority.substr(0, portStart);
    if (portStart == std::string::npos) return !host.empty();
    const std::string port = authority.substr(portStart + 1);
    if (port.empty()) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return !host.empty();
}
} // namespace

bool PlainHttpToLoopbackAllowed() { return ZR_SERVER_SELECT != 0; }

void SetContentFetcher(ContentFetcher* fetcher) { gContentFetcher.store(fetcher); }

ContentFetcher* GetContentFetcher() { return gContentFetcher.load(); }

bool IsPermittedContentAddress(const std::string& url, bool plainHttpToLoopback) {
    const bool secure = StartsWith(url, "https://");
    if (!secure && !(plainHttpToLoopback && StartsWith(url, "http://"))) return false;
    const size_t authorityStart = secure ? 8 : 7;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string host;
    if (!SplitAuthority(url.substr(authorityStart, authorityEnd - authorityStart), host)) return false;
    return secure || host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

} // namespace DynamicContent
