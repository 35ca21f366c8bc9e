#pragma once
// An online service logged in as player 1001 of the local servers, with its
// cache in a temporary folder, a sharing manager and a recorder of every
// event, for the game-result, boost and leaderboard tests.

#include "platform/social/HttpSocialClient.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/online/service/FacebookImpl.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/source/online/OnlineTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace ZrTest {

inline constexpr uint64_t kPlayer = 1001;
inline const std::string kSecret = "test-secret";

class EventRecorder : public Nuzo::FacebookListener, public Nuzo::BoostListener {
public:
    void facebookLeaderboardUpdate(int index) override { leaderboard.push_back(index); }
    void CriticalConnectionError() override { ++critical; }
    void boostShoppeOpened(bool open) override { shopOpen.push_back(open); }
    void boostValidationChanged(Nuzo::BoostValidation v) override { validations.push_back(v); }
    void boostMenuChanged() override { ++menuChanges; }
    void coinBalanceChanged(int balance) override { balances.push_back(balance); }
    std::vector<int> leaderboard, balances;
    std::vector<bool> shopOpen;
    std::vector<Nuzo::BoostValidation> validations;
    int critical = 0, menuChanges = 0;
};

class ResultsServiceTest : public LoggedOnlineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new service on the same cache file (a restart), logged in.
    void StartService(const std::string& secret = kSecret);
    // The account logs in on the service, with a new session, as the
    // social-network login does; no refresh yet.
    void LogInAs(uint64_t uid);
    // Refreshes (with the configuration when all) and waits for the end.
    bool RefreshAndWait(bool all);
    // The week's configuration taken by a whole refresh, whose requests are
    // then forgotten: where a game's tests start.
    void TakeTheWeek();
    bool WaitIdle();
    // The last request of the action, as the server received it.
    std::optional<ZrFake::LoggedRequest> LastAction(const std::string& action) const;
    // Configuration whose tournaments cover now, boosts priced, medals from
    // 1000 (Bronze) and 5000 (Silver).
    static nlohmann::json Configuration();

    ZrFake::FakeOnlineServer mServer{kSecret};
    std::unique_ptr<Nuzo::HttpSocialClient> mSocial;
    Nuzo::ConnectionManager mConnection{nullptr};
    Nuzo::ViralSharingManager mViral;
    EventRecorder mEvents;
    bool mAutoRenew = false;
    std::unique_ptr<Nuzo::FacebookImpl> mService;
};

} // namespace ZrTest
