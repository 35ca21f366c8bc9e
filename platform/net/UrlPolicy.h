#pragma once
// Which URLs the HTTP transport may fetch: http and https only, and plain
// http only to this machine's loopback addresses, so nothing that crosses a
// network ever travels unencrypted (a developer's local server is the one
// plain-text peer).

#include <string>

namespace Nuzo {

// Empty when the URL may be fetched, else why not.
std::string UrlRefusal(const std::string& url);

// The host a URL names (an IPv6 address without its brackets); empty when
// the URL does not parse or names none.
std::string UrlHost(const std::string& url);

// Whether the host text (as a URL carries it, IPv6 in brackets) names the
// loopback interface.
bool IsLoopbackHost(const std::string& host);

} // namespace Nuzo
