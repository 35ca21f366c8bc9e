#pragma once
// The check of --online-server's URL at the start, so that a server the game
// could never reach is refused with its reason instead of leaving the game
// offline without a word.

#include <string>

namespace Nuzo {

// Empty when the URL can name the local servers, else why not, worded to
// follow the option's name ("needs a host: ..."). The servers' paths are
// appended to the URL, so it holds a scheme (http or https), a host (a
// name, an IPv4 address or an IPv6 address in brackets), a port (1 to
// 65535; none or an empty one is the scheme's) and a path at most; plain
// http only to this machine, by the HTTP transport's own rule.
std::string ServerUrlRefusal(const std::string& url);

} // namespace Nuzo
