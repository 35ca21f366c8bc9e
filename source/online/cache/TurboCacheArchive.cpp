#include "source/online/cache/TurboCacheArchive.h"

#include "source/online/cache/CacheArchive.h"
#include "source/online/cache/TurboCacheReports.h"

namespace Nuzo {

namespace {

constexpr const char* kRootKey = "root";

// ---- writing ----

struct Encoder {
    ArchiveWriter writer;

    Json Medal(const std::shared_ptr<ScrapbookMedal>& medal) {
        return writer.Object<ScrapbookMedal>(medal, "ScrapbookMedal", [](Json& o, const ScrapbookMedal& m) {
            o["id"] = m.mId;
            o["count"] = m.mCount;
            o["offlineCount"] = m.mOfflineCount;
            o["modifiedDate"] = m.mModifiedDate;
        });
    }
    Json Score(const std::shared_ptr<ScrapbookScore>& score) {
        return writer.Object<ScrapbookScore>(score, "ScrapbookScore", [](Json& o, const ScrapbookScore& s) {
            o["amount"] = s.mAmount;
            o["tournamentId"] = s.mTournamentId;
        });
    }
    Json UserObject(const std::shared_ptr<User>& user) {
        return writer.Object<User>(user, "User", [this](Json& o, const User& u) {
            o["uid"] = u.mUID;
            o["name"] = u.mName;
            o["firstName"] = u.mFirstName;
            o["lastName"] = u.mLastName;
            o["gender"] = ArchiveWriter::Text(u.mGender);
            o["picSquare"] = ArchiveWriter::Text(u.mPicSquare);
            o["imageData"] = u.mImageData ? ArchiveWriter::Bytes(*u.mImageData) : Json(nullptr);
            o["imageSource"] = ArchiveWriter::Text(u.mImageSource);
            o["score"] = u.mScore;
            o["localScore"] = u.mLocalScore;
            o["localScoreTournamentId"] = u.mLocalScoreTournamentId;
            o["xp"] = static_cast<int64_t>(u.mXP);
            o["scrapbookMedals"] = nullptr;
            if (u.mScrapbookMedals) {
                Json entries = Json::array();
                for (const auto& [id, medal] : *u.mScrapbookMedals) entries.push_back({id, Medal(medal)});
                o["scrapbookMedals"] = {{"$map", entries}};
            }
            o["scrapbookScores"] = nullptr;
            if (u.mScrapbookScores) {
                Json list = Json::array();
                for (const auto& score : *u.mScrapbookScores) list.push_back(Score(score));
                o["scrapbookScores"] = list;
            }
        });
    }
    Json Game(const std::shared_ptr<TurboGameResult>& game) {
        return writer.Object<TurboGameResult>(game, "TurboGameResult", [this](Json& o, const TurboGameResult& g) {
            o["account"] = g.mAccount;
            o["tournamentId"] = g.mTournamentId;
            o["lifeCycle"] = g.mLifeCycle;
            o["score"] = g.mScore;
            o["newHigh"] = g.mNewHigh;
            o["coins"] = g.mCoins;
            o["medal"] = Medal(g.mMedal);
            o["medalIsFresh"] = g.mMedalIsFresh;
            o["statsLine"] = ArchiveWriter::Text(g.mStatsLine);
        });
    }
    Json TournamentObject(const std::shared_ptr<Tournament>& tournament) {
        return writer.Object<Tournament>(tournament, "Tournament", [](Json& o, const Tournament& t) {
            o["id"] = t.mId;
            o["start"] = t.mStart;
            o["end"] = t.mEnd;
        });
    }
    Json Variant(const std::shared_ptr<FeedVariant>& variant) {
        return writer.Object<FeedVariant>(variant, "FeedVariant", [](Json& o, const FeedVariant& v) {
            o["link"] = v.mLink;
            o["picture"] = v.mPicture;
            o["name"] = v.mName;
            o["caption"] = v.mCaption;
            o["description"] = v.mDescription;
            o["tracking"] = v.mTracking;
            o["actions"] = v.mActions;
            o["properties"] = v.mProperties;
        });
    }
    Json Group(const std::shared_ptr<FeedGroup>& group) {
        return writer.Object<FeedGroup>(group, "FeedGroup", [this](Json& o, const FeedGroup& g) {
            o["id"] = g.mId;
            Json variants = Json::array();
            for (const auto& variant : g.mVariants) variants.push_back(Variant(variant));
            o["variants"] = variants;
            o["nextVariant"] = g.mNextVariant;
        });
    }
    Json AchievementObject(const std::shared_ptr<Achievement>& achievement) {
        return writer.Object<Achievement>(achievement, "Achievement", [](Json& o, const Achievement& a) {
            o["id"] = a.mId;
            o["name"] = a.mName;
            o["scoreMin"] = a.mScoreMin;
            o["scoreMax"] = a.mScoreMax;
        });
    }
    Json NewsObject(const std::shared_ptr<News>& news) {
        return writer.Object<News>(news, "News", [](Json& o, const News& n) {
            o["priority"] = n.mPriority;
            o["text"] = n.mText;
        });
    }
    Json BoostObject(const std::shared_ptr<Boost>& boost) {
        return writer.Object<Boost>(boost, "Boost", [](Json& o, const Boost& b) {
            o["id"] = b.mId;
            o["price"] = b.mPrice;
            o["recharge"] = b.mRecharge;
            o["charges"] = b.mCharges;
            o["chargesPurchasedLocal"] = b.mChargesPurchasedLocal;
            o["chargesUsedLocal"] = b.mChargesUsedLocal;
            o["weight"] = b.mWeight;
        });
    }
    Json TransactionObject(const std::shared_ptr<Transaction>& transaction) {
        return writer.Object<Transaction>(transaction, "Transaction", [](Json& o, const Transaction& t) {
            o["uid"] = t.mUID;
            o["processState"] = t.miProcessState;
            o["receiptBlob"] = ArchiveWriter::Bytes(t.mReceiptBlob);
            o["orderID"] = t.mOrderID;
        });
    }

    template <typename List, typename Fn>
    static Json Array(const List& list, Fn encode) {
        Json array = Json::array();
        for (const auto& item : list) array.push_back(encode(item));
        return array;
    }
    template <typename Map, typename Fn>
    static Json MapOf(const Map& map, Fn encode) {
        Json entries = Json::array();
        for (const auto& [key, value] : map) entries.push_back({key, encode(value)});
        return Json{{"$map", entries}};
    }
};

void EncodeCacheFields(Encoder& e, Json& o, const TurboCache& c) {
    o["syncTime"] = c.mSyncTime ? ArchiveWriter::Date(*c.mSyncTime) : Json(nullptr);
    o["tournaments"] = Encoder::Array(c.mTournaments, [&](const auto& t) { return e.TournamentObject(t); });
    o["currentTournament"] = e.TournamentObject(c.mCurrentTournament);
    o["feedGroups"] = Encoder::MapOf(c.mFeeds, [&](const auto& g) { return e.Group(g); });
    o["achievements"] = Encoder::MapOf(c.mAchievements, [&](const auto& a) { return e.AchievementObject(a); });
    o["statsURL"] = Encoder::MapOf(c.mStatsURL, [](const std::string& url) { return Json(url); });
    o["news"] = Encoder::Array(c.mNews, [&](const auto& n) { return e.NewsObject(n); });
    o["users"] = Encoder::MapOf(c.mUsers, [&](const auto& u) { return e.UserObject(u); });
    o["localUser"] = e.UserObject(c.mLocalUser);
    o["currentGame"] = e.Game(c.mCurrentGame);
    o["boostedGame"] = e.Game(c.mBoostedGame);
    o["foundLocations"] = c.mFoundLocations;
    o["boosts"] = Encoder::Array(c.mBoosts, [&](const auto& b) { return e.BoostObject(b); });
    o["boostValidation"] = c.mBoostValidation;
    o["statsEnable"] = c.mStatsEnable;
    o["coins"] = c.mCoins;
    o["coinsEarnedLocal"] = c.mCoinsEarnedLocal;
    o["coinsSpentLocal"] = c.mCoinsSpentLocal;
    o["coinsLocalLimit"] = c.mCoinsLocalLimit;
    o["transactions"] = Encoder::Array(c.mSavedTransactions, [&](const auto& t) { return e.TransactionObject(t); });
    o["coinsLocalLimitException"] = c.mCoinsLocalLimitException;
    // A 32-bit integer in the archive: the low word, as it always was.
    o["xpEarnedLocal"] = static_cast<int32_t>(static_cast<uint32_t>(c.mXpEarnedLocal));
    o["xpEarnedLocalLimit"] = c.mXpEarnedLocalLimit;
    o["xpLocalLimitException"] = c.mXpLocalLimitException;
    o["level"] = c.mLevel;
    o["rgChanceMin"] = c.mRGChanceMin;
    o["rgChanceMax"] = c.mRGChanceMax;
    o["rgWeight"] = c.mRGWeight;
    o["rgDelayThreshold"] = c.mRGDelayThreshold;
    o["rgDelayCounter"] = c.mRGDelayCounter;
    o["rgLastOffered"] = c.mRGLastOffered;
    o["rgOwned"] = c.mRGOwned;
    o["vevarezPayoutTable"] = Encoder::MapOf(c.mVevarezPayoutTable, [](const std::string& v) { return Json(v); });
    o["vevarezWinner"] = ArchiveWriter::Text(c.mVevarezWinner);
    EncodeReportAccounts(o, c);
}

} // namespace

Json EncodeTurboCache(TurboCache& cache) {
    cache.clearProcessedTransaction();
    Encoder encoder;
    Json root = {{"$class", "TurboCache"}};
    EncodeCacheFields(encoder, root, cache);
    return Json{{kRootKey, root}};
}

// Reading lives in TurboCacheUnarchive.cpp.

} // namespace Nuzo
