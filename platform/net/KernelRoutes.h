#pragma once
// The kernel's routing table over rtnetlink: which route the kernel would
// take to an address (RTM_GETROUTE answers from the table alone and sends
// nothing on the network), and a socket on which the kernel reports every
// change of links, addresses, routes and routing rules.
//
// Only messages from the kernel itself are believed: any other sender on
// the socket is ignored.

#include <sys/socket.h>

#include <cstdint>
#include <optional>

namespace Nuzo {

// Sockets belong to the network namespace of the thread that opens them, so
// both classes open theirs when asked to, not when made.
class RouteQuery {
public:
    RouteQuery() = default;
    ~RouteQuery();
    RouteQuery(const RouteQuery&) = delete;
    RouteQuery& operator=(const RouteQuery&) = delete;

    // True when the socket is open (also when it already was).
    bool Open();
    // The reachability flags of the route to the address (IPv4 or IPv6):
    // Reachable with IsLocalAddress for one of this machine's addresses,
    // Reachable with IsDirect for an address on a link, Reachable alone
    // through a gateway, 0 when there is no usable route (none, a
    // blackhole, unreachable or prohibited, or its link is down). Nothing
    // when the kernel could not be asked.
    std::optional<unsigned> FlagsFor(const sockaddr_storage& address);

private:
    // Whether the link is up with a carrier; nothing when the kernel could
    // not be asked.
    std::optional<bool> LinkRunning(int index);

    int mSocket = -1;
    uint32_t mPortId = 0;
    uint32_t mSequence = 0;
};

class RouteChangeSocket {
public:
    RouteChangeSocket() = default;
    ~RouteChangeSocket();
    RouteChangeSocket(const RouteChangeSocket&) = delete;
    RouteChangeSocket& operator=(const RouteChangeSocket&) = delete;

    // True when the socket is open and joined to the kernel's reports.
    bool Open();
    // Reads every report waiting, without blocking; true when the kernel
    // reported a change (or so many that some were lost).
    bool TakeChanges();

private:
    int mSocket = -1;
};

} // namespace Nuzo
