#pragma once
// An online service whose leaderboard, scrapbooks, ranks, pages and flags a
// test sets, on top of the scripted routing flags; it keeps its boost
// listeners so that a test sees who listens, and answers the rank arithmetic
// as the real service does.

#include "source/app/ZorORAre.h"
#include "source/online/ConnectionManager.h"
#include "source/online/TurboScrapbook.h"
#include "tests/source/app/ScriptedOnlineService.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ZrTest {

struct HubRow {
    std::wstring name;
    int score = 0;
};

class HubTestService : public ScriptedOnlineService {
public:
    bool isConnected() const override { return connected; }
    // A new listener hears the session as this service holds it.
    void addListener(Nuzo::FacebookListener* listener) override {
        ScriptedOnlineService::addListener(listener);
        listener->facebookConnected(connected);
    }
    int getLeaderboardSize() override { return static_cast<int>(rows.size()); }
    int getLeaderboardRank() override { return rank; }
    std::wstring getLeaderboardName(int row) override { return OnBoard(row) ? rows[static_cast<size_t>(row)].name : L""; }
    int getLeaderboardScore(int row) override { return OnBoard(row) ? rows[static_cast<size_t>(row)].score : 0; }
    int getLastScore() override { return lastScore; }
    int getLastMedal() override { return lastMedal; }
    bool lastScoreWasNewHigh() override { return newHigh; }
    int getTournamentStart() override { return tournamentStart; }
    bool hasNews() override { return !news.empty(); }
    std::wstring getNewsText() override { return news; }
    std::wstring getClientUpdateMessage() override { return clientUpdateMessage; }
    bool boostShoppeIsOpen() override { return boostShopOpen; }
    bool RaregemHarvastable() override { return harvestable; }
    int GetRareGemLastOffered() override { return lastOffered; }
    int RareGemDiceRoll() override { return diceRoll; }
    bool LeveledUp() override { return leveledUp; }
    void ClearLeveledUp() override { leveledUp = false; }
    int GetLocalUserRank() override { return localRank; }
    int GetUserRank(int index) override { return GetUserXP(index) < 0 ? -1 : ConvertXPToRank(GetUserXP(index)); }
    long long GetUserXP(int index) override { return xp.count(index) != 0 ? xp[index] : -1; }
    int ConvertXPToRank(long xpValue) override {
        int r = 0;
        while (GetRankXp(r + 1) <= xpValue) ++r;
        return r;
    }
    long long GetRankXp(int r) override { return r < 1 ? 0 : 250000LL * r * (r + 1) / 2; }
    long long GetRankXpToNextRank(int r) override { return 250000LL * r; }
    void updateScrapbook(int index) override { scrapbookRequests.push_back(index); }
    bool getScrapbook(int index, Nuzo::TurboScrapbook& book) override {
        if (!OnBoard(index)) return false;
        book = scrapbooks[index];
        return true;
    }
    bool postLastMedal(bool) override { return postStarts; }
    void addBoostListener(Nuzo::BoostListener* listener) override {
        if (std::find(boostListeners.begin(), boostListeners.end(), listener) == boostListeners.end())
            boostListeners.push_back(listener);
    }
    void removeBoostListener(Nuzo::BoostListener* listener) override { std::erase(boostListeners, listener); }
    bool Hears(Nuzo::FacebookListener* listener) const {
        return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
    }

    bool connected = false, newHigh = false, boostShopOpen = false, harvestable = false, leveledUp = false;
    bool postStarts = false;
    std::vector<HubRow> rows;
    int lastOffered = 0, diceRoll = 0;
    int rank = -1, lastScore = 0, lastMedal = 0, tournamentStart = 0, localRank = 0;
    std::wstring news, clientUpdateMessage;
    std::map<int, Nuzo::TurboScrapbook> scrapbooks;
    std::map<int, long long> xp;
    std::vector<int> scrapbookRequests;
    std::vector<Nuzo::BoostListener*> boostListeners;

private:
    bool OnBoard(int row) const { return row >= 0 && static_cast<size_t>(row) < rows.size(); }
};

// A week of five players, the local player second, all synchronised.
inline void FillFakeWeek(HubTestService& service) {
    service.connected = service.reachable = true;
    service.status = Nuzo::FB_SYNCHRONIZED;
    service.rows = {{L"Ada Lovelace", 412345},
                    {L"Me Myself", 234567},
                    {L"Bartholomew Featherstonehaugh", 123456}, // 29 characters
                    {L"Twenty One Characters", 98765},          // exactly 21
                    {L"Quiet Friend", 0}};
    service.rank = 1;
}

// The service in place of the application's own; its connection manager
// asks and hears the new one (which tells it the session it holds).
inline void InstallService(Nuzo::ZorORAre& app, Nuzo::FacebookInterface* service) {
    app.mFacebookInterface->removeListener(app.mConnectionManager.get());
    app.mFacebookInterface.reset(service);
    app.mConnectionManager->SetService(service);
    service->addListener(app.mConnectionManager.get());
}

} // namespace ZrTest
