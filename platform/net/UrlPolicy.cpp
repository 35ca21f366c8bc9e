/*
 * Takes URLs apart with libcurl's URL parser and judges the pieces. JudgeUrl parses the text,
 * reads scheme and host from the handle and sorts the URL into a verdict, which UrlRefusal turns
 * into words. UrlHost uses the same parser but strips IPv6 brackets, while IsLoopbackHost expects
 * them still in place.
 */
#include "platform/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace Nuzo {

namespace {

struct UrlHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::string Part(CURLU* handle, CURLUPart part) {
    char* text = nullptr;
    // A part the URL lacks makes curl_url_get fail, so absent and empty parts both come back as an
    // empty string.
    if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string value(text);
    // libcurl allocated the text, so it goes back through curl_free once copied.
    curl_free(text);
    return value;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

// The parsed URL, or null when it does not parse.
UrlHandle ParseUrl(const std::string& url) {
    UrlHandle handle(curl_url());
    // With no flags set libcurl guesses no scheme: "example.com/x" fails here and gives null.
    if (handle && curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) handle.reset();
    return handle;
}

} // namespace

std::string UrlHost(const std::string& url) {
    UrlHandle handle = ParseUrl(url);
    std::string host = handle ? Part(handle.get(), CURLUPART_HOST) : std::string();
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    std::string name = Lower(host);
    if (name == "localhost") return true;
    if (name == "[::1]") return true;
    in_addr address{};
    if (inet_pton(AF_INET, name.c_str(), &address) != 1) return false;
    return (ntohl(address.s_addr) >> 24) == 127;
}

UrlVerdict JudgeUrl(const std::string& url) {
    UrlHandle handle = ParseUrl(url);
    if (!handle) return UrlVerdict::Unparsed;
    std::string scheme = Lower(Part(handle.get(), CURLUPART_SCHEME));
    std::string host = Part(handle.get(), CURLUPART_HOST);
    // Tested before the scheme, so a URL without a host is NoHost whatever its scheme.
    if (host.empty()) return UrlVerdict::NoHost;
    if (scheme == "https") return UrlVerdict::Fetched;
    if (scheme != "http") return UrlVerdict::OtherScheme;
    if (!IsLoopbackHost(host)) return UrlVerdict::PlainHttpOffThisMachine;
    return UrlVerdict::Fetched;
}

std::string UrlRefusal(const std::string& url) {
    switch (JudgeUrl(url)) {
    case UrlVerdict::Fetched: return {};
    case UrlVerdict::Unparsed: return "the URL does not parse";
    case UrlVerdict::NoHost: return "the URL names no host";
    case UrlVerdict::OtherScheme: return "only http and https are fetched";
    case UrlVerdict::PlainHttpOffThisMachine: return "plain http goes only to this machine";
    }
    return "the URL does not parse";
}

} // namespace Nuzo
