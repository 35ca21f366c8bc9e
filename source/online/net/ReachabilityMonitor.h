#pragma once
// The watcher of whether the game server can be reached, which the online
// service listens to. A platform layer implements it (platform/net over the
// kernel's route notifications); the service sees only this interface.
//
// Changes are delivered from Pump, on the thread that pumps (the main
// thread, once per update step), never from another thread.

#include <functional>
#include <optional>
#include <string>

namespace Nuzo {

// The flags a watcher reports, bit for bit the mobile platform's
// reachability flags, which the service's status rules read.
enum ReachabilityFlag : unsigned {
    kReachabilityTransientConnection = 0x1,
    kReachabilityReachable = 0x2,
    kReachabilityConnectionRequired = 0x4,
    kReachabilityConnectionOnTraffic = 0x8,
    kReachabilityInterventionRequired = 0x10,
    kReachabilityIsLocalAddress = 0x10000,
    kReachabilityIsDirect = 0x20000,
    kReachabilityIsWWAN = 0x40000,
};

using ReachabilityCallback = std::function<void(unsigned flags)>;

class ReachabilityMonitor {
public:
    virtual ~ReachabilityMonitor() = default;

    // Starts watching; from now on Pump calls the callback with the new
    // flags whenever they change. False when the watcher cannot run (the
    // service then runs without it, unreachable).
    virtual bool Start(ReachabilityCallback changed) = 0;
    // The flags as they are now, when they can be read.
    virtual std::optional<unsigned> Flags() = 0;
    // Takes in what the platform reported since the last call and calls the
    // callback when the flags changed. The application calls it every update
    // step.
    virtual void Pump() = 0;
    // Stops watching; the callback is never called again.
    virtual void Stop() = 0;
    // Watches the host of another server from now on (the developer's server
    // selection switched servers); Pump reports the flags when they differ.
    // A watcher that follows no particular host has nothing to change.
    virtual void WatchServer(const std::string& /*serverUrl*/) {}
};

} // namespace Nuzo
