/*
 * Builds what a results test runs on: a local server that knows the player, a social client with a
 * session, and a service wired to both. The server and the session are ready before StartService,
 * which makes the service and logs the player in. The cache file lies in the test's folder and
 * outlives each service, so a second StartService acts as a restart. The waiting helpers pump
 * until nothing is in flight, so that tests read settled state.
 */
#include "tests/source/online/results/ResultsServiceFixture.h"

#include <ctime>

using namespace Nuzo;

namespace ZrTest {

void ResultsServiceTest::SetUp() {
    LoggedOnlineTest::SetUp();
    mServer.World().RegisterToken(kTestToken, kPlayer);
    mServer.World().SetDefaultPlayer(kPlayer);
    ASSERT_TRUE(mServer.Start());
    mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", "10000000001", nullptr);
    mSocial->setSession(kTestToken, kTestExpiry);
    // Requests to this path are answered with a 500, so the tests run with that endpoint failing.
    mServer.Route("/stats/game", [](const ZrFake::LoggedRequest&) { return ZrFake::TextReply(500, "nope"); });
    StartService();
}

void ResultsServiceTest::TearDown() {
    // The service holds raw pointers to the transport and the connection, so it goes before the
    // base class tears down.
    mService.reset();
    LoggedOnlineTest::TearDown();
}

void ResultsServiceTest::StartService(const std::string& secret) {
    // The old service writes its cache and is gone before the new one opens the same path; without
    // the save, a restart would lose what was only in memory.
    if (mService) mService->save();
    mService.reset();
    OnlineServiceSetup setup;
    setup.transport = &mTransport;
    setup.reachability = &mReachability;
    setup.social = mSocial.get();
    setup.connection = &mConnection;
    setup.cachePath = mLogDir / "turbo_cache";
    setup.server = mServer.GameServerUrl();
    setup.clientVersion = 120;
    setup.timeout = ZrTest::kHangLimit;
    setup.viral = &mViral;
    setup.checksumSecret = secret;
    // Read at each call, so a test can change mAutoRenew after the service has started.
    setup.autoRenewBoosts = [this] { return mAutoRenew; };
    mService = std::make_unique<FacebookImpl>(setup);
    mService->Cache().loginWithUserId(static_cast<int64_t>(kPlayer));
    mService->SetUserID(kPlayer);
    mService->commitUsersToLeaderboard();
    mConnection.SetService(mService.get());
    // The listeners join after the login, so mEvents holds nothing that the login itself
    // announces.
    mService->addListener(&mConnection);
    mService->addListener(&mEvents);
    mService->addBoostListener(&mEvents);
}

void ResultsServiceTest::LogInAs(uint64_t uid) {
    // A logout ends the session at the servers: each login has its own.
    static int logins = 0;
    // The counter makes the token new even when the same player logs in twice.
    const std::string token = "EAAlogin+" + std::to_string(uid) + "/" + std::to_string(++logins);
    mServer.World().RegisterToken(token, uid);
    mSocial->setSession(token, kTestExpiry);
    mService->Cache().loginWithUserId(static_cast<int64_t>(uid));
    mService->SetUserID(uid);
}

bool ResultsServiceTest::WaitIdle() {
    // Both counts must be 0, the service's operations and the transport's requests. Callers must
    // check the result, since false means the wait ended without that.
    return PumpUntil([&] { return mService->OperationsInFlight() == 0 && mTransport.InFlight() == 0; });
}

bool ResultsServiceTest::RefreshAndWait(bool all) {
    if (all) {
        mService->refreshAll();
    } else {
        mService->refresh();
    }
    return WaitIdle();
}

void ResultsServiceTest::TakeTheWeek() {
    mServer.Script("action=get_configuration", ZrFake::JsonReply(200, Configuration().dump()));
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_TRUE(RefreshAndWait(true));
    mServer.ClearRequests();
}

std::optional<ZrFake::LoggedRequest> ResultsServiceTest::LastAction(const std::string& action) const {
    std::optional<ZrFake::LoggedRequest> found;
    for (const auto& request : mServer.Requests()) {
        // Later matches overwrite earlier ones, so the last one stays; with no match the result is
        // empty.
        if (request.Field("action") == action) found = request;
    }
    return found;
}

nlohmann::json ResultsServiceTest::Configuration() {
    // Taken at each call, so the tournament has begun an hour ago and has an hour left.
    int64_t now = static_cast<int64_t>(std::time(nullptr));
    nlohmann::json boosts = nlohmann::json::array();
    const char* ids[] = {"Mystery", "Detonate", "Scramble", "5Sec", "FreeMult"};
    for (int i = 0; i < 5; ++i) boosts.push_back({{"id", ids[i]}, {"cost", 100}, {"charges", 3}});
    return {
        {"result", "success"},
        {"tournaments", {{{"id", 77}, {"start", now - 3600}, {"end", now + 3600}}}},
        {"boost_menu", boosts},
        {"rare_gems", {{{"id", "DozaZiz"}, {"cost", 150}, {"weight", 1}}}},
        {"achievements", {{{"id", 1}, {"name", "Bronze"}, {"definition", {{"score", {{"min", 1000}, {"max", 4999}}}}}},
                          {{"id", 2}, {"name", "Silver"}, {"definition", {{"score", {{"min", 5000}, {"max", 0}}}}}}}},
        {"rare_gem_delays", {{"min", 2}, {"max", 6}}},
    };
}

} // namespace ZrTest
