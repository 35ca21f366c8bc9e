#pragma once
// The whole persisted state of the one-minute online mode: tournaments, the
// player and the friends with their scores and medals, the boost menu, coins
// and experience earned offline, news, feed-post templates, medal
// definitions, store purchases awaiting validation and the rare-gem state.
// It merges the server's and the social network's replies (the update
// operations below) and never writes its file itself: TurboCacheFile does,
// when the online service saves.

#include "source/online/FacebookListener.h"
#include "source/online/cache/TurboModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Nuzo {

// What the store reports about one product and one completed payment.
struct StoreProductRecord {
    std::string localizedTitle;
    std::string localizedDescription;
    double price = 0;
    std::string currencySymbol = "$";
};

struct StorePayment {
    Bytes transactionReceipt;
    std::string transactionIdentifier;
};

class TurboCache {
public:
    static constexpr int32_t kCoinsLocalLimit = 50000;
    static constexpr int32_t kXpEarnedLocalLimit = 5000000;
    static constexpr int32_t kRGChanceMax = 20;

    // A fresh cache: the offline player alone, the limits at their values.
    TurboCache();

    // The local player as the offline player (uid 0, "Offline Player"),
    // filed under 0; the local-score tournament id keeps its value.
    void initLocalUser();

    // Users and scores.
    std::shared_ptr<User> getUserById(int64_t uid) const;
    std::vector<int64_t> allUserKeys() const;
    void updateUsers(const std::map<int64_t, std::shared_ptr<User>>& users);
    void updateUserScores(const std::map<int64_t, int32_t>& scores);
    void clearUserScores();
    void updateImageData(const Bytes& data, int64_t uid);
    // Friends' pictures are kept, in memory and in the file, within this
    // total; pictures past it are not fetched (FacebookLeaderboard.cpp).
    static constexpr size_t kMaxPictureBytesHeld = size_t{16} << 20;
    size_t pictureBytesHeld() const;
    // The id of the tournament under way; 0 when none is known.
    int32_t currentTournamentId() const { return mCurrentTournament ? mCurrentTournament->mId : 0; }
    void updateScrapbookMedals(const MedalMap& medals, int64_t uid);
    void updateScrapbookXP(uint64_t xp, int64_t uid);
    void updateScrapbookScores(const ScoreList& scores, int64_t uid);
    void loginWithUserId(int64_t uid);
    void logout();

    // Score reports and the accounts they belong to (TurboCacheReports.cpp).
    // A game's earnings, local best and medal are the account's it began
    // under, and a report that has left under an account may have been
    // credited there although its answer never came: so when that account
    // logs out, or gives the device to another, what is pending for it is
    // held for it, and goes out again, with the same id, only when it logs
    // in here again. Only what was earned while no one was logged in goes
    // to the next account that logs in.
    //
    // An id, once made, names a fixed sum: the server credits an id for what
    // it carries beyond the most it carried before, so earnings added to an
    // id that a copy of this file also holds would be paid on one copy only.
    // Earnings made after it go under an id of their own, and the earlier
    // report is held as it was. Nothing waiting is ever given up for its age:
    // only the server's answer settles a report.
    struct HeldReport {
        std::string reportId;
        int32_t coins = 0;
        int64_t xp = 0;
        int32_t localScore = 0;               // the week's best not yet reported
        int32_t localScoreTournamentId = 0;
        std::map<int32_t, int32_t> medals;    // medal id -> count earned, not yet reported
        // The server refused it at an earlier login (an error status, a reply
        // that could not be read, an error reply): it goes after every other
        // report waiting for the account, so it never stands before them.
        bool refused = false;
        bool operator==(const HeldReport&) const = default;
    };
    // Held reports by the account they are for, oldest first for each; under
    // 0 the device's, for the next account that logs in.
    using HeldReports = std::multimap<int64_t, HeldReport>;

    // Gives the pending earnings a report id, when they have none yet.
    void makeReportId();
    // The pending earnings are the account's from now on (its game added to
    // them, or their report leaves under it).
    void bindReportTo(int64_t uid);
    // Holds what is pending for the account the pending report belongs to
    // (mReportUid), with the local user's unreported best and medals when it
    // is that account's; nothing when the pending report is the device's.
    void holdAccountReport();
    // Before a game adds to the pending earnings: those whose id the file
    // holds are held as they are, and the game's go under a new one.
    void sealPendingReport();
    // Whether a report held for the account (or the device's) waits to be
    // sent under it at this login.
    bool hasHeldReportFor(int64_t uid) const;
    // The oldest report held for the account (or else the device's) becomes
    // the pending one, bound to the account, under its own id, the pending
    // earnings held first. Reports the server refused come after all others,
    // and one it refused at this login waits for a later one. False when
    // none is held for it.
    bool takeHeldReportFor(int64_t uid);
    // Whether the report under this id was made before this login (held, or
    // left pending by an earlier run or login) rather than by it.
    bool reportIsFromEarlierLogin(const std::string& reportId) const;
    // The server refused the report under this id, one made before this
    // login: it is held again as it was, id and sum, for the account it left
    // under, marked refused, and goes again only at a later login. A report
    // that fails at every login must never keep the account from playing,
    // nor hold back the reports behind it.
    void holdRefusedReport(const std::string& reportId);
    // The server has answered for the held report under this id: it goes.
    // False when none is held under it.
    bool settleHeldReport(const std::string& reportId);
    // A game of an account that has logged out since it began, held for that
    // account under an id of its own.
    void holdGameFor(int64_t uid, const TurboGameResult& game);
    // Adds a game's coins and its score as experience to the pending
    // earnings of the account (0: the device) under the offline caps, which
    // bound all that waits for it: pending and held. A total that stands
    // above a cap (an account's held reports beside the device's earnings at
    // its login) is owed whole and never lowered; the game adds nothing to
    // it. The cap's notice is raised once: by the game that reaches the cap,
    // or by the first game cut after a login passed it.
    void addOfflineEarnings(int64_t account, int32_t& coins, int64_t& xp, int32_t gameCoins, int32_t gameScore);
    // The coins and experience that wait for the account (0: the device) on
    // this device: pending and held for it, and the device's.
    std::pair<int64_t, int64_t> earningsWaitingFor(int64_t uid) const;
    // At the account's login: when its held reports take what waits on the
    // device past a cap, the next game cut says so.
    void noteLoginPastLimits(int64_t uid);

    // Tournaments and configuration content.
    void updateTournaments(const std::vector<std::shared_ptr<Tournament>>& tournaments);
    std::shared_ptr<Tournament> getTournamentForTime(int64_t seconds) const;
    // The hub shows the news in turn, one every seven seconds: the first
    // this many of a list are kept.
    static constexpr size_t kMaxNews = 20;
    void updateNews(const std::vector<std::shared_ptr<News>>& news);
    void cycleNews();
    void updateAchievements(const std::map<int32_t, std::shared_ptr<Achievement>>& achievements);
    std::shared_ptr<Achievement> getAchievementById(int32_t id) const;
    std::optional<int32_t> getAchievementIdForScore(int32_t score) const;
    void updateFeeds(const std::map<std::string, std::shared_ptr<FeedGroup>>& feeds);
    std::shared_ptr<FeedVariant> getNextFeedVariantById(const std::string& name);

    // Boosts and coins.
    void setBoostList(const std::vector<std::string>& ids);
    std::shared_ptr<Boost> boostAtIndex(int index) const;
    void updateBoostMenu(const std::map<std::string, std::shared_ptr<Boost>>& prices, bool rareGemOnly);
    void updateBoostCharges(const std::map<std::string, int32_t>& charges);
    void updateCoins(int32_t coins);
    void clearLocalBoostPurchases();

    // Rare gems.
    void updateRareGemChances(int32_t low, int32_t high);
    void generateNewRareGemThreshold();
    bool rareGemAvailable() const { return mRGDelayCounter >= mRGDelayThreshold; }
    void updateVevarezFeathers(const std::map<std::string, std::string>& payouts,
                               const std::optional<std::string>& winner);
    void clearPayoutWinner() { mVevarezWinner.reset(); }

    // Store.
    // The coin store lists the first this many products it is offered.
    static constexpr size_t kMaxCoinProducts = 20;
    void updateCoinProductIDs(const std::vector<int32_t>& amounts);
    void updateCoinProductInfo(const std::map<std::string, StoreProductRecord>& records);
    static int priceSort(const CoinProduct& a, const CoinProduct& b);
    bool saveNewTransactions(const StorePayment& payment);
    bool resetSavedTransactionsState();
    void clearProcessedTransaction();

    // The fields, in the order the model declares them. Public, as the
    // records are: the online service and the request commits read and set
    // them directly.
    std::optional<int64_t> mSyncTime;   // seconds since 1970
    std::vector<std::shared_ptr<Tournament>> mTournaments;
    std::map<std::string, std::string> mStatsURL;
    std::shared_ptr<Tournament> mCurrentTournament;
    std::map<std::string, std::shared_ptr<FeedGroup>> mFeeds;
    std::map<int32_t, std::shared_ptr<Achievement>> mAchievements;
    std::vector<std::shared_ptr<News>> mNews;
    std::shared_ptr<News> mTopNews;           // never archived
    std::shared_ptr<CoinAward> mCoinAward;    // never archived
    std::vector<std::shared_ptr<Boost>> mBoosts;
    int32_t mBoostValidation = BOOSTS_LOCAL;
    std::map<int64_t, std::shared_ptr<User>> mUsers;
    std::vector<std::shared_ptr<CoinProduct>> mCoinProducts;   // never archived
    std::vector<std::shared_ptr<Transaction>> mSavedTransactions;
    std::vector<Json> mFoundLocations;   // always empty
    std::shared_ptr<User> mLocalUser;
    std::shared_ptr<TurboGameResult> mCurrentGame;
    std::shared_ptr<TurboGameResult> mBoostedGame;
    bool mStatsEnable = false;
    int32_t mCoins = 0;
    int32_t mCoinsEarnedLocal = 0;
    int32_t mCoinsSpentLocal = 0;
    int32_t mCoinsLocalLimit = kCoinsLocalLimit;
    int64_t mXpEarnedLocal = 0;
    int32_t mXpEarnedLocalLimit = kXpEarnedLocalLimit;
    int32_t mNewsIndex = 0;   // never archived
    int32_t mLevel = 0;
    bool mCoinsLocalLimitException = false;
    bool mXpLocalLimitException = false;
    int32_t mRGChanceMin = 0;
    int32_t mRGChanceMax = kRGChanceMax;
    int32_t mRGWeight = 0;
    int32_t mRGDelayThreshold = 0;
    int32_t mRGDelayCounter = 0;
    int32_t mRGLastOffered = 0;
    int32_t mRGOwned = 0;
    std::map<std::string, std::string> mVevarezPayoutTable;
    std::optional<std::string> mVevarezWinner = std::string();
    // The id of the score report of the earnings not yet answered for: made
    // when a game adds to them (or when they are first reported), saved with
    // them before any report carries it and kept until an answer is
    // committed, so a report sent again after its answer was lost, or by the
    // next start after the program ended, carries the same id and the game
    // server credits it once.
    std::string mReportId;
    // The account the pending earnings belong to: the one whose game added
    // to them, or under which their report has left (the id and the account
    // are on disk before it leaves); 0 while they are the device's (played
    // while no one was logged in, for the next account that logs in).
    int64_t mReportUid = 0;
    // Reports held, each under its own id, for accounts that logged out, or
    // gave the device to another, with something pending, and earlier
    // pending earnings whose id a later game did not join.
    HeldReports mHeldReports;
    // Never archived: the report ids this login made, and those the server
    // refused at it (they wait for a later login). A login or logout empties
    // both.
    std::set<std::string> mReportsOfThisLogin;
    std::set<std::string> mRefusedThisLogin;
    // A login put the account's held reports beside the device's earnings
    // past a cap, and no game has been cut since: the next one raises the
    // notice. Never archived.
    bool mCoinsPastLimitUnsaid = false;
    bool mXpPastLimitUnsaid = false;

    // What the cache's file holds, as this program last read or wrote it:
    // the digest of its archive and the earnings not yet answered for in
    // it. Never archived. A save that fails loses only what the file lacks
    // (TurboCacheFile).
    struct InFile {
        std::optional<size_t> digest; // none until known
        int32_t coins = 0;
        int64_t xp = 0;
        std::string reportId;
        HeldReports held;
    };
    InFile mInFile;
    // The memory ran out before the file was read to its end, even in part:
    // it stays where the next start reads it, and no save of this run
    // writes over it (TurboCacheFile). Never archived.
    bool mFileKeptForNextStart = false;
};

} // namespace Nuzo
