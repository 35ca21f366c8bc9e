#include "platform/net/NetlinkReachability.h"

#include "platform/net/UrlPolicy.h"

#include <utility>

namespace Nuzo {

NetlinkReachability::NetlinkReachability(const std::string& serverUrl)
    : mHost(std::make_unique<HostResolver>(UrlHost(serverUrl))) {}

bool NetlinkReachability::Start(ReachabilityCallback changed) {
    // Opened here, in the network the watching thread is in now.
    if (!mRoutes.Open() || !mChanges.Open()) return false;
    mHost->Resolve();
    if (!mHost->Pending() && mHost->Addresses().empty()) return false;
    mChanged = std::move(changed);
    mStarted = true;
    return true;
}

std::optional<unsigned> NetlinkReachability::CurrentFlags() {
    if (mHost->Pending()) return std::nullopt;
    for (const sockaddr_storage& address : mHost->Addresses()) {
        const std::optional<unsigned> flags = mRoutes.FlagsFor(address);
        if (!flags || *flags != 0) return flags;
    }
    return 0u;
}

std::optional<unsigned> NetlinkReachability::Flags() {
    if (!mStarted) return std::nullopt;
    mHost->Poll();
    // Whoever reads the flags now knows them: Pump reports only what differs.
    mLastFlags = CurrentFlags();
    return mLastFlags;
}

void NetlinkReachability::Pump() {
    if (!mStarted) return;
    bool changed = mChanges.TakeChanges() || std::exchange(mHostChanged, false);
    // A host name that found no address may find one on the new network.
    if (changed && mHost->Addresses().empty()) mHost->Resolve();
    changed = mHost->Poll() || changed;
    if (!changed && mLastFlags) return;
    const std::optional<unsigned> flags = CurrentFlags();
    if (!flags || flags == mLastFlags) return;
    mLastFlags = flags;
    mChanged(*flags);
}

void NetlinkReachability::WatchServer(const std::string& serverUrl) {
    // A lookup of the old host still running is forgotten with it.
    mHost = std::make_unique<HostResolver>(UrlHost(serverUrl));
    if (!mStarted) return;
    mHost->Resolve();
    mHostChanged = true;
}

void NetlinkReachability::Stop() {
    mStarted = false;
    mChanged = nullptr;
}

} // namespace Nuzo
