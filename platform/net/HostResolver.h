#pragma once
// The addresses of a server's host for the reachability watcher: a literal
// address at once, a host name looked up by the C library's resolver on a
// thread of its own, whose end is polled and never waited for, so a name
// server that does not answer never holds up the update step.

#include <sys/socket.h>

#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class HostResolver {
public:
    explicit HostResolver(std::string host);
    ~HostResolver();
    HostResolver(const HostResolver&) = delete;
    HostResolver& operator=(const HostResolver&) = delete;

    // Starts a lookup of a host name unless one is running or the host is a
    // literal address.
    void Resolve();
    // True once for every lookup that has ended since the last call; its
    // addresses (none when it failed) are then in Addresses.
    bool Poll();
    bool Pending() const { return mLookup != nullptr; }
    const std::vector<sockaddr_storage>& Addresses() const { return mAddresses; }

private:
    struct Lookup;

    std::string mHost;
    bool mLiteral = false;
    std::vector<sockaddr_storage> mAddresses;
    // Shared with the lookup's thread, which may outlive the resolver: a
    // lookup cannot be stopped, only forgotten.
    std::shared_ptr<Lookup> mLookup;
};

} // namespace Nuzo
