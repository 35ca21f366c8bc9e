#pragma once
// Which URLs the HTTP transport may fetch: http and https only, and plain
// http only to this machine's loopback addresses, so nothing that crosses a
// network ever travels unencrypted (a developer's local server is the one
// plain-text peer). The command line judges a server's address by the same
// rule, so a server the transport would refuse is refused at the start.

#include <string>

namespace Nuzo {

enum class UrlVerdict {
    Fetched,
    Unparsed,
    NoHost,
    OtherScheme,
    PlainHttpOffThisMachine,
};

// Whether the URL may be fetched, and if not, why not.
UrlVerdict JudgeUrl(const std::string& url);

// Empty when the URL may be fetched, else why not.
std::string UrlRefusal(const std::string& url);

// The host a URL names (an IPv6 address without its brackets); empty when
// the URL does not parse or names none.
std::string UrlHost(const std::string& url);

// Whether the host text (as a URL carries it, IPv6 in brackets) names the
// loopback interface.
bool IsLoopbackHost(const std::string& host);

} // namespace Nuzo
