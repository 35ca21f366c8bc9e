// The online service's refresh chain against the local game server: the
// order the server sees, the status the listeners hear, cancels, critical
// failures and upgrade demands.
#include "platform/social/HttpSocialClient.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "source/online/net/ReachabilityMonitor.h"
#include "source/online/ops/SocialRequests.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

using namespace Nuzo;
using namespace std::chrono_literals;

namespace {

// Keeps the statuses in the order they are heard, repeats included, so a test can compare the
// whole history and not just the last state.
class StatusRecorder : public FacebookListener {
public:
    void facebookStatus(FacebookStatus status) override { statuses.push_back(status); }
    void CriticalConnectionError() override { ++critical; }
    void facebookServerDataUpdate() override { ++serverData; }
    std::vector<FacebookStatus> statuses;
    int critical = 0, serverData = 0;
};

// A reachability watcher the test drives: it reports what the test says
// when it is pumped.
class ScriptedReachability : public ReachabilityMonitor {
public:
    // A refused start leaves the callback empty, so a later Pump returns at its first check and
    // reports nothing.
    bool Start(ReachabilityCallback changed) override {
        if (!startable) return false;
        callback = std::move(changed);
        return true;
    }
    std::optional<unsigned> Flags() override { return flags; }
    // The new value is moved into flags and next is cleared before the callback runs. A callback
    // that asks Flags therefore sees the new value, and each scripted report is delivered once.
    void Pump() override {
        if (!callback || !next) return;
        flags = next;
        next.reset();
        callback(*flags);
    }
    // Dropping the callback matters because the watcher outlives the service in these tests: a
    // Pump after Stop finds nothing to call.
    void Stop() override {
        callback = nullptr;
        stopped = true;
    }

    bool startable = true;
    std::optional<unsigned> flags;   // what Flags answers
    std::optional<unsigned> next;    // what the next Pump reports
    ReachabilityCallback callback;
    bool stopped = false;
};

class OnlineSchedulerTest : public ZrTest::LoggedOnlineTest {
protected:
    // Starts logged in without a login page: the token is registered for user 1001, handed to the
    // social client as its session, and the same id is given to both the cache and the service.
    void SetUp() override {
        LoggedOnlineTest::SetUp();
        mServer.World().RegisterToken(ZrTest::kTestToken, 1001);
        ASSERT_TRUE(mServer.Start());
        // No function to open a page is given, since the session is set by hand on the next line.
        mSocial = std::make_unique<HttpSocialClient>(mTransport, mServer.BaseUrl() + "/", "10000000001", nullptr);
        mSocial->setSession(ZrTest::kTestToken, ZrTest::kTestExpiry);
        mService = std::make_unique<FacebookImpl>(ServiceSetup(&mReachability));
        mService->Cache().loginWithUserId(1001);
        mService->SetUserID(1001);
        mConnection.SetService(mService.get());
        mService->addListener(&mRecorder);
        mService->addListener(&mConnection);
    }
    void TearDown() override {
        // The service goes before the base closes the log and puts the old data folder back, so
        // its destructor still runs with both in place.
        mService.reset();
        LoggedOnlineTest::TearDown();
    }
    // The watcher is a parameter so that a test can build a second service with a scripted
    // watcher, or with none, on otherwise equal settings.
    OnlineServiceSetup ServiceSetup(ReachabilityMonitor* reachability) {
        OnlineServiceSetup setup;
        setup.transport = &mTransport;
        setup.reachability = reachability;
        setup.social = mSocial.get();
        setup.connection = &mConnection;
        // Lies in the log folder, so a cache file written there is also searched for the session
        // token by the base's TearDown.
        setup.cachePath = mLogDir / "turbo_cache";
        setup.server = mServer.GameServerUrl();
        setup.clientVersion = 3;
        setup.timeout = ZrTest::kHangLimit;
        return setup;
    }
    // The status alone is not enough: FB_OFFLINE, for one, may already hold while a request is
    // still out. Picture fetches are not counted among the operations in flight, so a test that
    // looks at pictures needs a second wait on FetchingPictures.
    bool PumpUntilStatus(FacebookStatus status) {
        return PumpUntil([&] { return mService->OperationsInFlight() == 0 && mService->getStatus() == status; });
    }

    ZrFake::FakeOnlineServer mServer{"test-secret"};
    std::unique_ptr<HttpSocialClient> mSocial;
    ConnectionManager mConnection{nullptr};
    StatusRecorder mRecorder;
    // Declared last and so destroyed first, before the listeners, the social client and the server
    // it was set up with.
    std::unique_ptr<FacebookImpl> mService;
};

TEST_F(OnlineSchedulerTest, FullRefreshAsksForTheConfigurationFirstAndEndsSynchronized) {
    mService->refreshAll();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    // Holds only the actions of the game server. The query for friends goes to another path and
    // does not show up here.
    EXPECT_EQ(mServer.ActionsReceived(),
              (std::vector<std::string>{"get_configuration", "get_leaderboard", "get_scrapbook", "activate_boosts", "get_products"}));
    // The whole history is compared, so a status reported twice would fail as well.
    EXPECT_EQ(mRecorder.statuses, (std::vector<FacebookStatus>{FB_OFFLINE, FB_UPDATING, FB_SYNCHRONIZED}));
    EXPECT_TRUE(mService->Cache().mSyncTime.has_value());
    EXPECT_FALSE(mService->needSessionHandshake());
    EXPECT_EQ(mRecorder.serverData, 1);
    EXPECT_FALSE(mService->Cache().mTournaments.empty());
    EXPECT_EQ(mService->RequestedOps(), 0);
    EXPECT_EQ(mService->OutstandingOps(), 0);
}

TEST_F(OnlineSchedulerTest, PlainRefreshRunsTheChainInItsOrder) {
    mService->refresh();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    // The chain can be synchronised while pictures are still coming; without this wait the picture
    // list could be short.
    ASSERT_TRUE(PumpUntil([&] { return !mService->FetchingPictures(); }));
    // The friends who play, their weekly scores, the player's scrapbook,
    // the boost activation, then the coin products; from the boost
    // activation on, every missing picture one by one beside them.
    std::vector<std::string> chain, pictures;
    // Chain and pictures share one server log and may interleave differently from run to run.
    // Split in two, each has a fixed order.
    for (const ZrFake::LoggedRequest& r : mServer.Requests())
        (r.path.starts_with("/pictures/") ? pictures : chain).push_back(r.path);
    EXPECT_EQ(chain, (std::vector<std::string>{"/method/fql.query", "/lmx/mobile/", "/lmx/mobile/", "/lmx/mobile/",
                                               "/lmx/mobile/"}));
    EXPECT_EQ(pictures, (std::vector<std::string>{"/pictures/1001", "/pictures/1002", "/pictures/1003"}));
    // The same filter again, this time keeping the whole requests, so that log[1] is the second
    // entry of chain, the leaderboard.
    std::vector<ZrFake::LoggedRequest> log;
    for (const ZrFake::LoggedRequest& r : mServer.Requests())
        if (!r.path.starts_with("/pictures/")) log.push_back(r);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].Field("query"), FetchUsers::QueryFor(1001));
    EXPECT_EQ(log[1].method, "POST");
    EXPECT_EQ(log[1].Field("action"), "get_leaderboard");
    // The player's own id, 1001, is not among the friends sent, though the player's picture is
    // fetched with theirs.
    EXPECT_EQ(log[1].Field("friends"), "1002,1003");
    EXPECT_EQ(log[1].Field("oauth_token"), ZrTest::kTestToken);
    EXPECT_EQ(log[1].Field("client_version"), "3");
    EXPECT_EQ(log[2].method, "GET");
    EXPECT_EQ(log[2].Field("action"), "get_scrapbook");
    EXPECT_EQ(log[2].Field("user_id"), "1001");
    EXPECT_EQ(log[3].Field("action"), "activate_boosts");
    EXPECT_EQ(log[4].Field("action"), "get_products");
    ASSERT_NE(mService->Cache().getUserById(1002), nullptr);
    EXPECT_EQ(mService->Cache().getUserById(1002)->mScore, 12000);
    EXPECT_EQ(mService->Cache().getUserById(1002)->mName, "Ada Gem");
    EXPECT_TRUE(mService->Cache().getUserById(1003)->mImageData.has_value());
    // Compares identity, not content: the local user has to be the very entry found under the
    // player's id.
    EXPECT_EQ(mService->Cache().mLocalUser, mService->Cache().getUserById(1001));
}

TEST_F(OnlineSchedulerTest, FailedPictureIsSkippedAndTheLoopGoesOn) {
    // The first of three pictures fails, so the two after it show whether the loop goes on.
    mServer.Script("/pictures/1001", ZrFake::TextReply(404, "gone"));
    mService->refresh();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    ASSERT_TRUE(PumpUntil([&] { return !mService->FetchingPictures(); }));
    std::vector<std::string> pictures;
    for (const ZrFake::LoggedRequest& r : mServer.Requests())
        if (r.path.rfind("/pictures/", 0) == 0) pictures.push_back(r.path);
    EXPECT_EQ(pictures, (std::vector<std::string>{"/pictures/1001", "/pictures/1002", "/pictures/1003"}));
    EXPECT_FALSE(mService->Cache().getUserById(1001)->mImageData.has_value());
    EXPECT_TRUE(mService->Cache().getUserById(1003)->mImageData.has_value());
}

// Pictures come beside the chain: a picture that keeps the network waiting
// does not keep the player from the hub, and one cancelled with the chain
// is not fetched on.
TEST_F(OnlineSchedulerTest, APictureOnItsWayDoesNotHoldTheSynchronisation) {
    ZrFake::Reply held = ZrFake::TextReply(404, "late");
    held.heldUntilReleased = true;
    mServer.Script("/pictures/1001", held);
    mService->refresh();
    // Reached while the reply for the first picture is still held at the server, which the next
    // check confirms.
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    EXPECT_TRUE(mService->FetchingPictures());
    mServer.ReleaseHeldReplies();
    ASSERT_TRUE(PumpUntil([&] { return !mService->FetchingPictures(); }));
    EXPECT_TRUE(mService->Cache().getUserById(1003)->mImageData.has_value());

    mServer.Script("/pictures/1002", held);
    // The first round already fetched this picture, so its address is changed before the second
    // refresh.
    mService->Cache().getUserById(1002)->mPicSquare = mServer.BaseUrl() + "/pictures/1002?new";
    mService->refresh();
    ASSERT_TRUE(PumpUntil([&] { return mService->FetchingPictures(); }));
    mService->cancelRefresh();
    // No pump comes between the cancel and this check: the picture fetch has to end inside
    // cancelRefresh itself.
    EXPECT_FALSE(mService->FetchingPictures());
    EXPECT_EQ(mService->getStatus(), FB_NET_ERROR);
}

// The pictures held fill what the cache keeps of them: no more are
// fetched, and the log says how many friends go without.
TEST_F(OnlineSchedulerTest, PicturesPastWhatTheCacheKeepsAreNotFetched) {
    User& player = *mService->Cache().mLocalUser;
    // Leaves room for 1000 bytes, so the limit is not yet reached and still no picture is asked
    // for.
    player.mImageData = std::string(TurboCache::kMaxPictureBytesHeld - 1000, 'x');
    mService->refresh();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    ASSERT_TRUE(PumpUntil([&] { return !mService->FetchingPictures(); }));
    for (const ZrFake::LoggedRequest& r : mServer.Requests()) EXPECT_FALSE(r.path.starts_with("/pictures/")) << r.path;
    EXPECT_NE(mLogDir.ReadFile("L1_QokLog.txt").find("left out: 3 friends' pictures"), std::string::npos);
}

TEST_F(OnlineSchedulerTest, CancelledCycleNeverReportsSynchronized) {
    // The held answer is a success, so a cycle that still listened after the cancel would take it
    // and move on to the scrapbook.
    ZrFake::Reply held = ZrFake::JsonReply(200, R"({"result":"success","leaderboard":[]})");
    held.heldUntilReleased = true;
    mServer.Script("action=get_leaderboard", held);
    mService->refreshAll();
    // Two actions mean the configuration has been answered and the leaderboard request has
    // arrived, so the cancel falls while that one is out.
    ASSERT_TRUE(PumpUntil([&] { return mServer.ActionsReceived().size() == 2; }));
    mService->cancelRefresh();
    // Nothing is supposed to happen, so the test must first be sure that the late answer had its
    // chance to arrive; only then do the checks below mean anything.
    ASSERT_TRUE(PumpPastAnswersOf(mServer)) << "the held answer has been sent";
    EXPECT_EQ(std::count(mRecorder.statuses.begin(), mRecorder.statuses.end(), FB_SYNCHRONIZED), 0);
    EXPECT_FALSE(mService->Cache().mSyncTime.has_value());
    EXPECT_NE(mService->getStatus(), FB_UPDATING);
    // Still the two from before the cancel: the chain asked for nothing more.
    EXPECT_EQ(mServer.ActionsReceived().size(), 2u);
}

TEST_F(OnlineSchedulerTest, FailedConfigurationIsCriticalAndLogsOut) {
    // The configuration comes first in a full refresh, so its failure ends the chain before any
    // other action is sent, as the list of actions below shows.
    mServer.Script("action=get_configuration", ZrFake::JsonReply(500, "{}"));
    mService->refreshAll();
    ASSERT_TRUE(PumpUntilStatus(FB_OFFLINE));
    EXPECT_EQ(mRecorder.critical, 1);
    EXPECT_FALSE(mSocial->isSessionValid());
    EXPECT_EQ(mService->RequestedOps(), 0);
    EXPECT_EQ(mService->OutstandingOps(), 0);
    EXPECT_EQ(mServer.ActionsReceived(), (std::vector<std::string>{"get_configuration"}));
    EXPECT_TRUE(mConnection.HasError(CONNECTION_ERROR_NET_ERROR));
}

TEST_F(OnlineSchedulerTest, InvalidSessionKeyLogsOut) {
    // The reply is an HTTP 200; the failure is only in the body, so the service has to read the
    // result and its reason to notice it.
    mServer.Script("action=get_leaderboard", ZrFake::JsonReply(200, R"({"result":"error","reason":"invalid session key"})"));
    mService->refresh();
    ASSERT_TRUE(PumpUntilStatus(FB_OFFLINE));
    EXPECT_FALSE(mSocial->isSessionValid());
    // After the logout there is still a local user object to look at, with the id 0.
    EXPECT_EQ(mService->Cache().mLocalUser->mUID, 0);
}

TEST_F(OnlineSchedulerTest, UpgradeDemandBlocksTheServiceWithTheServersMessage) {
    // Another HTTP 200 whose body decides. Of its two texts, the message and not the reason is
    // what getClientUpdateMessage gives back.
    mServer.Script("action=get_configuration",
                   ZrFake::JsonReply(200, R"({"result":"upgrade","reason":"old","message":"Update now"})"));
    mService->refreshAll();
    ASSERT_TRUE(PumpUntilStatus(FB_OFFLINE));
    EXPECT_TRUE(mService->needClientUpdate());
    EXPECT_EQ(mService->getClientUpdateMessage(), L"Update now");
    EXPECT_EQ(mService->RequestedOps(), 0);
    EXPECT_EQ(mServer.ActionsReceived().size(), 1u);
}

TEST_F(OnlineSchedulerTest, RequestWhileBusyWaitsForThePriorityOrder) {
    // The scrapbook's answer waits until the configuration has been asked
    // for while it was out.
    ZrFake::Reply held = ZrFake::JsonReply(200, R"({"result":"success"})");
    held.heldUntilReleased = true;
    mServer.Script("action=get_scrapbook", held);
    mService->refresh();
    // The leaderboard is answered and the scrapbook is out and held, so the service is busy when
    // the configuration is asked for.
    ASSERT_TRUE(PumpUntil([&] { return mServer.ActionsReceived().size() == 2; }));
    mService->requestNetworkOperation(NETOP_FETCH_CONFIG);
    // Still one: the new request is queued and not sent beside the scrapbook.
    EXPECT_EQ(mService->OperationsInFlight(), 1u);
    mServer.ReleaseHeldReplies();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    // The configuration goes out as soon as the scrapbook is answered, ahead of the boosts and
    // products that were already waiting. Leaderboard and scrapbook are not asked for again.
    EXPECT_EQ(mServer.ActionsReceived(),
              (std::vector<std::string>{"get_leaderboard", "get_scrapbook", "get_configuration", "activate_boosts", "get_products"}));
}

TEST_F(OnlineSchedulerTest, DestroyingTheServiceCancelsSilently) {
    ZrFake::Reply slow = ZrFake::JsonReply(200, "{}");
    // Long enough for the request to be unanswered when the service is destroyed, as nothing pumps
    // the transport in between.
    slow.delay = 200ms;
    mServer.Script("action=get_configuration", slow);
    mService->refreshAll();
    // Counted after refreshAll, which may report statuses of its own; only what the destructor
    // adds would change the number.
    size_t heard = mRecorder.statuses.size();
    mService.reset();
    EXPECT_EQ(mRecorder.statuses.size(), heard);
    // The transport outlives the service, so a request left in it could later call back into a
    // destroyed object.
    EXPECT_EQ(mTransport.InFlight(), 0u);
}

TEST_F(OnlineSchedulerTest, ReachabilityFlagsGiveTheNetworkState) {
    struct Case {
        unsigned flags;
        bool reachable;
    };
    // The cases build on each other: 0x2 alone is reachable, adding 0x4 takes that away, and
    // adding 0x8 to both gives it back. 0x40000 beside 0x2 changes nothing.
    const Case cases[] = {{0x0, false}, {0x2 | 0x4, false}, {0x2 | 0x4 | 0x8, true}, {0x2, true}, {0x2 | 0x40000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        mService->reachabilityChanged(c.flags);
        EXPECT_EQ(mService->networkIsReachable(), c.reachable);
    }
    // The last case left the network reachable, so this is a real loss, and the status has to name
    // it.
    mService->reachabilityChanged(0);
    EXPECT_EQ(mService->getStatus(), FB_NO_INTERNET);
}

TEST_F(OnlineSchedulerTest, TheServiceTakesItsNetworkFromItsWatcher) {
    // The fixture's service watches the kernel's route to the local servers.
    EXPECT_TRUE(mService->networkIsReachable());
    // Brings the waiting lines into the file before it is read.
    Nuzo::QokLogger::Flush();
    const std::string log = mLogDir.ReadFile("L1_QokLog.txt");
    EXPECT_NE(log.find("Reachability Flags: -R ----ld"), std::string::npos) << "a local address, directly attached";
    EXPECT_NE(log.find("Internet reachable via Wi-Fi"), std::string::npos);

    struct Case {
        const char* what;
        bool startable;
        std::optional<unsigned> first;
        bool reachable;
    };
    const Case cases[] = {
        {"reachable from the start", true, 0x2u, true},
        {"flags not known yet", true, std::nullopt, false},
        {"a watcher that cannot start", false, 0x2u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the inner block, so it is still there to be examined once the service
        // has been destroyed.
        ScriptedReachability watcher;
        watcher.startable = c.startable;
        watcher.flags = c.first;
        {
            FacebookImpl service(ServiceSetup(&watcher));
            EXPECT_EQ(service.networkIsReachable(), c.reachable);
            // What the watcher reports later reaches the service from Pump.
            watcher.next = c.reachable ? 0u : 0x2u;
            // The scripted report is the opposite of the present state, so a service that took it
            // too early would show the wrong answer here.
            EXPECT_EQ(service.networkIsReachable(), c.reachable) << "nothing before the pump";
            watcher.Pump();
            // First case: reachable, then 0 is reported, so false. Second: unknown, then 0x2
            // arrives, so true. Third: the watcher never started and holds no callback, so the
            // pump changes nothing and it stays false.
            EXPECT_EQ(service.networkIsReachable(), c.startable && !c.reachable);
        }
        // A watcher whose Start failed is not stopped either, so the flag equals startable.
        EXPECT_EQ(watcher.stopped, c.startable) << "the service's end stops the watcher it started";
        EXPECT_FALSE(watcher.callback);
    }
    FacebookImpl unwatched(ServiceSetup(nullptr));
    EXPECT_FALSE(unwatched.networkIsReachable()) << "no watcher: no network";
}

TEST_F(OnlineSchedulerTest, StatusFollowsTheNetworkAndWhatIsOwed) {
    mService->refreshAll();
    ASSERT_TRUE(PumpUntilStatus(FB_SYNCHRONIZED));
    int64_t stamped = *mService->Cache().mSyncTime;
    // Moved back by 100 so that a fresh stamp would show even if the clock has not advanced since
    // the first one.
    mService->Cache().mSyncTime = stamped - 100;

    mService->reachabilityChanged(0);
    EXPECT_EQ(mService->getStatus(), FB_NO_INTERNET);
    // Back with nothing owed: synchronised again, but nothing new was
    // fetched, so the sync time stays.
    mService->reachabilityChanged(0x2);
    EXPECT_EQ(mService->getStatus(), FB_SYNCHRONIZED);
    EXPECT_EQ(*mService->Cache().mSyncTime, stamped - 100);

    // A code asked for while the session was gone is owed; when the
    // network returns the connection manager is asked for a refresh.
    std::string token = mSocial->accessToken();
    // With an empty token there is no session, so the request on the next line is kept as owed and
    // not sent.
    mSocial->setSession("", 0);
    mService->requestNetworkOperation(NETOP_FETCH_CONFIG);
    mService->reachabilityChanged(0);
    // The session returns while the network is still gone, so the network's return is the only
    // change left to set off the refresh.
    mSocial->setSession(token, ZrTest::kTestExpiry);
    int refreshes = mConnection.RefreshRequests();
    std::vector<FacebookStatus> heard = mRecorder.statuses;
    mService->reachabilityChanged(0x2);
    EXPECT_EQ(mConnection.RefreshRequests(), refreshes + 1);
    // The listeners hear no new status from the network's return itself; the refresh request is
    // its only visible effect here.
    EXPECT_EQ(mRecorder.statuses, heard);
    mService->updateStatus();
    // Network and session are both back, but the configuration is still owed, so the service does
    // not call itself synchronised.
    EXPECT_EQ(mService->getStatus(), FB_NET_ERROR);
}

} // namespace
