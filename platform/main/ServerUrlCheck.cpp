#include "platform/main/ServerUrlCheck.h"

#include "platform/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <strings.h>

#include <algorithm>

namespace Nuzo {

namespace {

bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetterOrDigit(unsigned char c) { return IsAsciiDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// A label of a host name: letters and digits (an internationalised name's
// UTF-8 bytes among them) and '_', '-' inside, at most 63 bytes.
bool IsNameLabel(const std::string& label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(),
                       [](unsigned char c) { return IsAsciiLetterOrDigit(c) || c == '-' || c == '_' || c >= 0x80; });
}

// Whether the bytes are UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        else return false;
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Whether the host (as the HTTP client reads it, IPv6 without brackets)
// names this machine in a way the transport does not take for it: a final
// dot, an IPv4 loopback address mapped into IPv6, another spelling of ::1.
bool NamesThisMachine(std::string host) {
    if (!host.empty() && host.back() == '.') host.pop_back();
    if (IsLoopbackHost(host)) return true;
    in6_addr address{};
    if (inet_pton(AF_INET6, host.c_str(), &address) != 1) return false;
    if (IN6_IS_ADDR_LOOPBACK(&address)) return true;
    return IN6_IS_ADDR_V4MAPPED(&address) && address.s6_addr[12] == 127;
}

// A host name (dot-separated labels, a final dot allowed) or, when its last
// label is a number, an IPv4 address in four decimal parts.
bool IsNameOrIpv4(std::string host) {
    if (!host.empty() && host.back() == '.') host.pop_back();
    if (host.empty() || host.size() > 253) return false;
    std::string lastLabel;
    for (size_t start = 0;;) {
        const size_t dot = host.find('.', start);
        lastLabel = host.substr(start, dot - start);
        if (!IsNameLabel(lastLabel)) return false;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (!std::all_of(lastLabel.begin(), lastLabel.end(), IsAsciiDigit)) return true;
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1;
}

bool IsIpv6(const std::string& address) {
    in6_addr parsed{};
    return inet_pton(AF_INET6, address.c_str(), &parsed) == 1;
}

// Digits only, 1 to 65535; empty stands for the scheme's port.
bool IsPortOrEmpty(const std::string& port) {
    if (port.empty()) return true;
    if (!std::all_of(port.begin(), port.end(), IsAsciiDigit)) return false;
    const size_t firstNonZero = port.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return false;
    const std::string digits = port.substr(firstNonZero);
    return digits.size() < 5 || (digits.size() == 5 && digits <= "65535");
}

// Why the authority (what stands between "//" and the path) names no server
// the game can use; empty when it does.
std::string AuthorityRefusal(const std::string& authority) {
    if (authority.find('@') != std::string::npos) return "takes no user name or password";
    const std::string hostRefusal = "needs a host: a name, an IPv4 address or an IPv6 address in brackets";
    size_t hostEnd = 0;
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string::npos || !IsIpv6(authority.substr(1, hostEnd - 1))) return hostRefusal;
        ++hostEnd;
        if (hostEnd < authority.size() && authority[hostEnd] != ':') return hostRefusal;
    } else {
        hostEnd = std::min(authority.find(':'), authority.size());
        if (!IsNameOrIpv4(authority.substr(0, hostEnd))) return hostRefusal;
        if (!IsUtf8(authority.substr(0, hostEnd))) return "needs a host name in UTF-8";
    }
    if (hostEnd < authority.size() && !IsPortOrEmpty(authority.substr(hostEnd + 1)))
        return "needs a port from 1 to 65535, or none for the scheme's own";
    return {};
}

} // namespace

std::string ServerUrlRefusal(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return "needs an http or https URL";
    const std::string scheme = url.substr(0, schemeEnd);
    if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0)
        return "needs an http or https URL";
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    const std::string refusal = AuthorityRefusal(url.substr(authorityStart, authorityEnd - authorityStart));
    if (!refusal.empty()) return refusal;
    const std::string rest = url.substr(authorityEnd);
    if (rest.find_first_of("?#") != std::string::npos)
        return "takes no query or fragment: the servers' paths are appended to it";
    if (!std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; }))
        return "needs a path without spaces, control characters or other than ASCII";
    switch (JudgeUrl(url)) {
    case UrlVerdict::Fetched: return {};
    case UrlVerdict::PlainHttpOffThisMachine:
        if (NamesThisMachine(UrlHost(url)))
            return "takes plain http to this machine only by the names localhost, 127.x.x.x or [::1]";
        return "takes plain http only to a server on this machine: use https";
    default: return "is refused by the HTTP client: " + UrlRefusal(url);
    }
}

} // namespace Nuzo
