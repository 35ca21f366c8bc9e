#include "platform/net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <chrono>
#include <cstring>

namespace Nuzo {

// Everything the resolver's thread reads while the lookup runs.
struct HostResolver::Lookup {
    gaicb request{};
    addrinfo hints{};
    std::string name;
};

namespace {

// How long the end of the program waits for a lookup that the resolver can
// no longer cancel.
constexpr auto kLastLookupWait = std::chrono::milliseconds(200);

bool ParseLiteral(const std::string& host, sockaddr_storage& address) {
    address = {};
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        return true;
    }
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        return true;
    }
    return false;
}

} // namespace

HostResolver::HostResolver(std::string host) : mHost(std::move(host)) {
    sockaddr_storage address;
    mLiteral = ParseLiteral(mHost, address);
    if (mLiteral) mAddresses.push_back(address);
}

HostResolver::~HostResolver() {
    if (!mLookup) return;
    if (gai_cancel(&mLookup->request) == EAI_NOTCANCELED) {
        const gaicb* running[] = {&mLookup->request};
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(kLastLookupWait);
        const timespec limit{0, static_cast<long>(wait.count())};
        gai_suspend(running, 1, &limit);
        if (gai_error(&mLookup->request) == EAI_INPROGRESS) {
            // The resolver's own thread still writes into the request: it
            // stays allocated for the rest of the run.
            static_cast<void>(mLookup.release());
            return;
        }
    }
    if (gai_error(&mLookup->request) == 0) freeaddrinfo(mLookup->request.ar_result);
}

void HostResolver::Resolve() {
    if (mLiteral || mLookup || mHost.empty()) return;
    mLookup = std::make_unique<Lookup>();
    mLookup->hints.ai_socktype = SOCK_STREAM;
    mLookup->name = mHost;
    mLookup->request.ar_name = mLookup->name.c_str();
    mLookup->request.ar_request = &mLookup->hints;
    gaicb* list[] = {&mLookup->request};
    if (getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) mLookup.reset();
}

bool HostResolver::Poll() {
    if (!mLookup || gai_error(&mLookup->request) == EAI_INPROGRESS) return false;
    mAddresses.clear();
    if (gai_error(&mLookup->request) == 0) {
        for (const addrinfo* found = mLookup->request.ar_result; found != nullptr; found = found->ai_next) {
            if (found->ai_addrlen > sizeof(sockaddr_storage)) continue;
            sockaddr_storage address{};
            std::memcpy(&address, found->ai_addr, found->ai_addrlen);
            mAddresses.push_back(address);
        }
        freeaddrinfo(mLookup->request.ar_result);
    }
    mLookup.reset();
    return true;
}

} // namespace Nuzo
