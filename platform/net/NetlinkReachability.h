#pragma once
// Whether the game server can be reached, from the kernel's own routing:
// the server's host counts as reachable while the kernel has a usable route
// to one of its addresses (asked with RTM_GETROUTE, which sends nothing on
// the network). The answer is asked again whenever the kernel reports a
// change of links, addresses, routes or routing rules on an rtnetlink
// socket. Driven by Pump from the application's update step: the online
// service hears of changes there, never from another thread.
//
//   [X] IPv4 and IPv6   [X] host names (looked up without waiting)
//   [X] local address and directly attached flags
//   [ ] mobile networks (IsWWAN is never set)
//   [ ] whether the far side answers (a route is all that is checked)

#include "platform/net/HostResolver.h"
#include "platform/net/KernelRoutes.h"
#include "source/online/net/ReachabilityMonitor.h"

#include <memory>
#include <string>

namespace Nuzo {

class NetlinkReachability : public ReachabilityMonitor {
public:
    // Watches the host of the server's URL.
    explicit NetlinkReachability(const std::string& serverUrl);

    bool Start(ReachabilityCallback changed) override;
    std::optional<unsigned> Flags() override;
    void Pump() override;
    void Stop() override;
    void WatchServer(const std::string& serverUrl) override;

private:
    // The flags of the first address with a usable route; 0 when none has
    // one or the host has no address; nothing while that is not yet known.
    std::optional<unsigned> CurrentFlags();

    std::unique_ptr<HostResolver> mHost;
    bool mHostChanged = false;   // the flags are to be looked at again
    RouteQuery mRoutes;
    RouteChangeSocket mChanges;
    ReachabilityCallback mChanged;
    bool mStarted = false;
    std::optional<unsigned> mLastFlags;
};

} // namespace Nuzo
