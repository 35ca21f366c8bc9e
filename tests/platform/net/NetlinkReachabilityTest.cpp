// The reachability watcher on the real kernel: the loopback server of this
// machine, host names looked up without waiting, and in a private network a
// table of route changes that each watcher must report once, with the flags
// the route gives, from Pump alone. A watcher told of another server (the
// developer's server selection) watches that server's host from then on,
// and the online service tells it when its server changes.

#include "platform/net/NetlinkReachability.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/support/PrivateNetwork.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

using Nuzo::NetlinkReachability;

constexpr unsigned kLocal =
    Nuzo::kReachabilityReachable | Nuzo::kReachabilityIsLocalAddress | Nuzo::kReachabilityIsDirect;

// A watcher with the flags it reported, in order.
struct Watched {
    explicit Watched(const std::string& url) : watcher(url) {}
    bool Start() {
        return watcher.Start([this](unsigned flags) { reported.push_back(flags); });
    }
    NetlinkReachability watcher;
    std::vector<unsigned> reported;
};

// Pumps until the watcher has reported (a host name's lookup ends on a
// thread of its own).
bool PumpUntilReported(Watched& watched) {
    return ZrTest::PumpUntil([&] { watched.watcher.Pump(); }, [&] { return !watched.reported.empty(); });
}

// Pumps the watchers until each has reported as often as it is expected to,
// then a few times more. The kernel has queued its report of a route change
// on a watcher's socket by the time `ip` returns, so the first pump after it
// takes the change: a report beyond the expected ones comes in these pumps.
void PumpUntilReportedAsOften(const std::vector<Watched*>& all, const std::vector<size_t>& counts) {
    auto pumpAll = [&] {
        for (Watched* watched : all) watched->watcher.Pump();
    };
    auto reachedAll = [&] {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->reported.size() < counts[i]) return false;
        return true;
    };
    EXPECT_TRUE(ZrTest::PumpUntil(pumpAll, reachedAll)) << "a change was never reported";
    for (int more = 0; more < 3; ++more) pumpAll();
}

TEST(NetlinkReachabilityTest, TheLoopbackServerIsReachableAsALocalAddress) {
    Watched loopback("http://127.0.0.1:8787/lmx/mobile/");
    ASSERT_TRUE(loopback.Start());
    EXPECT_EQ(loopback.watcher.Flags(), kLocal);
    loopback.watcher.Pump();
    EXPECT_TRUE(loopback.reported.empty()) << "nothing changed since the flags were read";

    // A host name: its flags come from Pump once the lookup has ended.
    Watched named("http://localhost:8787/");
    ASSERT_TRUE(named.Start());
    if (!named.watcher.Flags()) {
        ASSERT_TRUE(PumpUntilReported(named));
        EXPECT_TRUE(named.reported[0] & Nuzo::kReachabilityReachable);
    }
}

TEST(NetlinkReachabilityTest, AWatcherWithoutAHostDoesNotStart) {
    Watched nowhere("not a url");
    EXPECT_FALSE(nowhere.Start());
    EXPECT_EQ(nowhere.watcher.Flags(), std::nullopt);
}

TEST(NetlinkReachabilityTest, EveryRouteChangeIsReportedOnceByPump) {
    ZrTest::PrivateNetwork network;
    if (!network.Entered()) GTEST_SKIP() << network.Why();
    // The private network starts with its loopback interface down: nothing
    // has a route, this machine's own address included.
    Watched loopback("http://127.0.0.1:8787/");
    Watched gateway("https://192.0.2.1/");    // reached through a default route
    Watched blackholed("https://198.51.100.1/");
    Watched name("https://no-such-host.invalid/");
    std::vector<Watched*> all = {&loopback, &gateway, &blackholed, &name};
    for (Watched* watched : all) ASSERT_TRUE(watched->Start());
    EXPECT_EQ(loopback.watcher.Flags(), 0u);
    EXPECT_EQ(gateway.watcher.Flags(), 0u);
    EXPECT_EQ(blackholed.watcher.Flags(), 0u);
    ASSERT_TRUE(PumpUntilReported(name)) << "a name without a name server ends its lookup at once";
    EXPECT_EQ(name.reported, (std::vector<unsigned>{0u}));

    struct Step {
        const char* ip;
        std::vector<unsigned> loopback, gateway, blackholed;  // everything reported so far
    };
    const unsigned reachable = Nuzo::kReachabilityReachable;
    const Step steps[] = {
        {"link set lo up", {kLocal}, {}, {}},
        {"address add 10.9.0.1/24 dev lo", {kLocal}, {}, {}},
        {"route add default via 10.9.0.254", {kLocal}, {reachable}, {reachable}},
        {"route add blackhole 198.51.100.0/24", {kLocal}, {reachable}, {reachable, 0u}},
        {"route add prohibit 192.0.2.0/24", {kLocal}, {reachable, 0u}, {reachable, 0u}},
        {"route del prohibit 192.0.2.0/24", {kLocal}, {reachable, 0u, reachable}, {reachable, 0u}},
        {"route del default", {kLocal}, {reachable, 0u, reachable, 0u}, {reachable, 0u}},
        {"link set lo down", {kLocal, 0u}, {reachable, 0u, reachable, 0u}, {reachable, 0u}},
    };
    auto masked = [](std::vector<unsigned> flags) {
        // Through a gateway on the loopback link the kernel may or may not
        // call the route direct; whether it is reachable is what counts.
        for (unsigned& f : flags) f &= Nuzo::kReachabilityReachable;
        return flags;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ip);
        ASSERT_TRUE(network.Ip(step.ip));
        PumpUntilReportedAsOften(all, {step.loopback.size(), step.gateway.size(), step.blackholed.size(), 1});
        EXPECT_EQ(loopback.reported, step.loopback);
        EXPECT_EQ(masked(gateway.reported), step.gateway);
        EXPECT_EQ(masked(blackholed.reported), step.blackholed);
    }
    EXPECT_EQ(name.reported.size(), 1u) << "a name that has no address reports nothing new";

    // Stopped, a watcher reports nothing more.
    loopback.watcher.Stop();
    ASSERT_TRUE(network.Ip("link set lo up"));
    loopback.watcher.Pump();
    EXPECT_EQ(loopback.reported, (std::vector<unsigned>{kLocal, 0u}));
}

TEST(NetlinkReachabilityTest, TheWatcherFollowsTheServerItIsSwitchedTo) {
    ZrTest::PrivateNetwork network;
    if (!network.Entered()) GTEST_SKIP() << network.Why();
    // This machine's own address has a route; the documentation network none.
    ASSERT_TRUE(network.Ip("link set lo up"));
    const std::string unrouted = "https://192.0.2.1/lmx/mobile/";
    const std::string local = "http://127.0.0.1:8787/lmx/mobile/";
    Watched watched(unrouted);
    ASSERT_TRUE(watched.Start());
    EXPECT_EQ(watched.watcher.Flags(), 0u);
    struct Step {
        std::string server;
        std::vector<unsigned> reported;   // everything reported so far
    };
    const Step steps[] = {
        {local, {kLocal}},
        {"http://127.0.0.1:9/other/", {kLocal}},   // the same host: nothing changes
        {unrouted, {kLocal, 0u}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.server);
        watched.watcher.WatchServer(step.server);
        PumpUntilReportedAsOften({&watched}, {step.reported.size()});
        EXPECT_EQ(watched.reported, step.reported);
    }

    // The online service switches its watcher with its server.
    ZrTest::TempDir home;
    NetlinkReachability serviceWatcher(unrouted);
    Nuzo::OnlineServiceSetup setup;
    setup.reachability = &serviceWatcher;
    setup.cachePath = home / "turbo_cache";
    setup.server = unrouted;
    setup.apiKey = "0123456789abcdef0123456789abcdef";
    Nuzo::FacebookImpl service(std::move(setup));
    EXPECT_FALSE(service.networkIsReachable());
    auto pumpUntilReachable = [&](bool reachable) {
        return ZrTest::PumpUntil([&] { serviceWatcher.Pump(); },
                                 [&] { return service.networkIsReachable() == reachable; });
    };
    service.configureServer(local, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(pumpUntilReachable(true)) << "the service watches the server it was switched to";
    service.configureServer(unrouted, "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(pumpUntilReachable(false));
}

} // namespace
