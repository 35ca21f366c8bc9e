#pragma once
// The records of the online cache: plain values with shared ownership, so one
// object can be reached from several places (the local user is both the
// cache's local user and an entry of its user map; a medal is held by its
// user and by a game result). An absent reference is a null pointer; an
// absent text or byte block an empty optional.
//
// The JSON initialisers take one value of a server reply. A value that is not
// an object gives a record with every field 0 or absent; no reply can throw.

#include "source/online/CoinFigures.h"
#include "source/online/json/JsonRead.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

using Bytes = std::string;   // a byte block

struct ScrapbookMedal {
    int32_t mId = 0;
    int32_t mCount = 0;          // confirmed by the server
    int32_t mOfflineCount = 0;   // earned offline, not yet confirmed
    int32_t mModifiedDate = 0;

    int32_t localCount() const { return CoinSum(int64_t{mCount} + mOfflineCount); }
    static std::shared_ptr<ScrapbookMedal> initWithJSON(const Json& value);
};

struct ScrapbookScore {
    int32_t mAmount = 0;
    int32_t mTournamentId = 0;

    static std::shared_ptr<ScrapbookScore> initWithJSON(const Json& value);
};

// A medal definition.
struct Achievement {
    int32_t mId = 0;
    std::string mName;
    int32_t mScoreMin = 0;
    int32_t mScoreMax = 0;   // 0: no upper bound

    bool scoreIsValid(int32_t score) const { return score >= mScoreMin && (score <= mScoreMax || mScoreMax == 0); }
    static std::shared_ptr<Achievement> initWithJSON(const Json& value);
};

struct News {
    int32_t mPriority = 0;   // the smallest is shown first
    std::string mText;

    static std::shared_ptr<News> initWithJSON(const Json& value);
};

struct CoinAward {
    int32_t mCoins = 0;
    std::string mMessage;

    static std::shared_ptr<CoinAward> initWithJSON(const Json& value);
};

struct CoinProduct {
    std::string mProductId;
    std::optional<std::string> mProductTitle;
    std::optional<std::string> mProductDesc;
    std::optional<std::string> mPrice;   // already formatted in the store's currency
};

// One entry of the boost menu: a boost or a rare gem.
struct Boost {
    std::string mId;
    int32_t mPrice = 0;                  // coins per purchase
    int32_t mRecharge = 0;               // charges one purchase adds
    int32_t mCharges = 0;                // held, as the server says
    int32_t mChargesPurchasedLocal = 0;  // bought locally, not yet confirmed
    int32_t mChargesUsedLocal = 0;       // used locally, not yet confirmed
    int32_t mWeight = 0;                 // rare-gem weight

    static std::shared_ptr<Boost> initWithId(const std::string& id);
    static std::shared_ptr<Boost> initWithJSON(const Json& value);
};

struct FeedVariant {
    std::string mLink, mPicture, mName, mCaption, mDescription, mTracking;
    Json mProperties;   // passed on to the feed dialog unchanged
    Json mActions;

    static std::shared_ptr<FeedVariant> initWithJSON(const Json& value);
};

struct FeedGroup {
    std::string mId;
    std::vector<std::shared_ptr<FeedVariant>> mVariants;
    int32_t mNextVariant = 0;

    static std::shared_ptr<FeedGroup> initWithName(const std::string& name, const Json& value);
};

struct Tournament {
    int32_t mId = 0;
    int32_t mStart = 0;   // seconds since 1970, UTC; covers start up to end
    int32_t mEnd = 0;

    static std::shared_ptr<Tournament> initWithJSON(const Json& value);
};

enum TransactionState { TRANSACTION_NEW = 0, TRANSACTION_PROCESSED = 1, TRANSACTION_SENT = 2, TRANSACTION_FAILED = 3 };

// A store purchase waiting for the server's validation.
struct Transaction {
    int64_t mUID = 0;
    int32_t miProcessState = TRANSACTION_NEW;
    Bytes mReceiptBlob;
    std::string mOrderID;

    static std::shared_ptr<Transaction> initWithParameter(int64_t uid, const Bytes& receipt, const std::string& orderId);
};

using MedalMap = std::map<int32_t, std::shared_ptr<ScrapbookMedal>>;
using ScoreList = std::vector<std::shared_ptr<ScrapbookScore>>;

struct User {
    int64_t mUID = 0;
    std::string mFirstName, mLastName, mName;
    std::optional<std::string> mGender;
    std::optional<std::string> mPicSquare;
    std::optional<Bytes> mImageData;
    std::optional<std::string> mImageSource;
    int32_t mScore = 0;
    int32_t mLocalScore = 0;
    int32_t mLocalScoreTournamentId = 0;
    uint64_t mXP = 0;
    std::optional<MedalMap> mScrapbookMedals;
    std::optional<ScoreList> mScrapbookScores;

    std::shared_ptr<ScrapbookMedal> getMedalById(int32_t id) const;
    // One user record of the social network; none when its "name" is not text.
    static std::shared_ptr<User> initWithAttributes(const Json& record);
};

enum GameLifeCycle { GAME_IN_PROGRESS = 0, GAME_COMPLETED = 1, GAME_ABANDONED = 2, GAME_INVALIDATED = 3 };

struct TurboGameResult {
    // The account logged in when the game began (0: no one); its earnings,
    // score and medal are that account's.
    int64_t mAccount = 0;
    int32_t mTournamentId = 0;
    int32_t mLifeCycle = GAME_IN_PROGRESS;
    int32_t mScore = 0;
    bool mNewHigh = false;
    int32_t mCoins = 0;
    std::shared_ptr<ScrapbookMedal> mMedal;
    bool mMedalIsFresh = false;
    std::optional<std::string> mStatsLine;
};

} // namespace Nuzo
