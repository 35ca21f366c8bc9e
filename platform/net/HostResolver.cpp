#include "platform/net/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace Nuzo {

// What the lookup's thread hands over.
struct HostResolver::Lookup {
    std::mutex mutex;
    bool ended = false;
    std::vector<sockaddr_storage> addresses;
};

namespace {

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

std::vector<sockaddr_storage> LookUp(const std::string& host) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<sockaddr_storage> addresses;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return addresses;
    for (const addrinfo* item = found; item != nullptr; item = item->ai_next) {
        if (item->ai_addrlen > sizeof(sockaddr_storage)) continue;
        sockaddr_storage address{};
        std::memcpy(&address, item->ai_addr, item->ai_addrlen);
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

} // namespace

HostResolver::HostResolver(std::string host) : mHost(std::move(host)) {
    sockaddr_storage address;
    mLiteral = ParseLiteral(mHost, address);
    if (mLiteral) mAddresses.push_back(address);
}

HostResolver::~HostResolver() = default;

void HostResolver::Resolve() {
    if (mLiteral || mLookup || mHost.empty()) return;
    std::shared_ptr<Lookup> lookup;
    try {
        lookup = std::make_shared<Lookup>();
        std::thread([lookup, host = mHost] {
            std::vector<sockaddr_storage> addresses;
            // Nothing may leave the thread: a list that finds no memory ends
            // the lookup as a failed one, with no address.
            try {
                addresses = LookUp(host);
            } catch (const std::bad_alloc&) {
                // addresses stays empty: no address found.
            }
            const std::lock_guard<std::mutex> lock(lookup->mutex);
            lookup->addresses = std::move(addresses);
            lookup->ended = true;
        }).detach();
    } catch (const std::exception&) {
        // No thread (or no memory to start one): the lookup never started,
        // and the host has no address until the next one.
        return;
    }
    mLookup = std::move(lookup);
}

bool HostResolver::Poll() {
    if (!mLookup) return false;
    {
        const std::lock_guard<std::mutex> lock(mLookup->mutex);
        if (!mLookup->ended) return false;
        mAddresses = std::move(mLookup->addresses);
    }
    mLookup.reset();
    return true;
}

} // namespace Nuzo
