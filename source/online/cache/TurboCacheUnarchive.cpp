// Reading the online cache back from its archive, with the defaults of keys
// that older files lack.
#include "source/online/cache/CacheArchive.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheReports.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Turns the archive's objects into the cache's classes. The method for a class gives the reader
// the class's name and a function that fills the object from its keys; a null result means the
// value did not read as that class, and lists and maps skip it. One Decoder serves a whole cache,
// because the reader and the room for pictures are shared by all that is read.
struct Decoder {
    Decoder(const Json& archive, size_t pictureBytes) : reader(archive), pictureRoom(pictureBytes) {}

    ArchiveReader reader;
    // Bytes still free for pictures. It is never raised again, so users read earlier have first
    // call on it.
    size_t pictureRoom;

    // A friend's picture, while those read so far leave room for it within
    // what the cache keeps of pictures (files of older builds may hold
    // more); one left out is fetched again when there is room.
    std::optional<std::string> Picture(const Json* value) {
        const Json* text = JsonMember(value, CacheLayout::kBytes);
        // Four characters of the text stand for three bytes, so 400 count as 300 and are left out
        // when the room is 299. Checking the length first spares decoding a picture that would be
        // dropped.
        if (!JsonIsString(text) || text->get_ref<const std::string&>().size() / 4 * 3 > pictureRoom) return std::nullopt;
        std::optional<std::string> bytes = ArchiveReader::Bytes(value);
        // The check above goes by an estimate that rounds down: 7 characters count as 3 bytes.
        // Should the decoded size exceed the room, the minimum leaves 0 where the unsigned
        // subtraction would wrap to a huge value.
        if (bytes) pictureRoom -= std::min(pictureRoom, bytes->size());
        return bytes;
    }

    std::shared_ptr<ScrapbookMedal> Medal(const Json* v) {
        return reader.Object<ScrapbookMedal>(v, "ScrapbookMedal", [](const Json& o, ScrapbookMedal& m) {
            m.mId = ArchivedInt(o, "id");
            m.mCount = ArchivedInt(o, "count");
            // Medals not yet reported: TakeOfflineMedals moves them into a held report, and
            // takeHeldReportFor adds them back.
            m.mOfflineCount = ArchivedInt(o, "offlineCount");
            m.mModifiedDate = ArchivedInt(o, "modifiedDate");
        });
    }
    std::shared_ptr<ScrapbookScore> Score(const Json* v) {
        return reader.Object<ScrapbookScore>(v, "ScrapbookScore", [](const Json& o, ScrapbookScore& s) {
            // Older builds wrote the score under a misspelt key.
            s.mAmount = ArchivedHas(o, "ammount") ? ArchivedInt(o, "ammount") : ArchivedInt(o, "amount");
            s.mTournamentId = ArchivedInt(o, "tournamentId");
        });
    }
    std::shared_ptr<User> UserObject(const Json* v) {
        return reader.Object<User>(v, "User", [this](const Json& o, User& u) {
            u.mUID = ArchivedInt64(o, "uid");
            u.mName = ArchivedText(o, "name").value_or("");
            u.mFirstName = ArchivedText(o, "firstName").value_or("");
            u.mLastName = ArchivedText(o, "lastName").value_or("");
            u.mGender = ArchivedText(o, "gender");
            u.mPicSquare = ArchivedText(o, "picSquare");
            u.mImageData = Picture(JsonMember(o, "imageData"));
            // A source is kept only beside its picture, so a user whose picture was left out reads
            // as having neither.
            u.mImageSource = u.mImageData ? ArchivedText(o, "imageSource") : std::nullopt;
            u.mScore = ArchivedInt(o, "score");
            u.mLocalScore = ArchivedInt(o, "localScore");
            u.mLocalScoreTournamentId = ArchivedInt(o, "localScoreTournamentId");
            u.mXP = static_cast<uint64_t>(ArchivedInt64(o, "xp"));
            const Json* medals = JsonMember(o, "scrapbookMedals");
            // An object without medals gives an empty scrapbook, while a missing key leaves it
            // unset, which PendingHasSum and TakeOfflineMedals take as no medals.
            if (JsonIsObject(medals)) {
                u.mScrapbookMedals.emplace();
                for (auto [key, value] : ArchiveReader::MapEntries(medals)) {
                    // The entry's key files the medal, not the id inside it, and an entry that
                    // does not read is skipped so that no null is stored.
                    if (auto medal = Medal(value)) (*u.mScrapbookMedals)[JsonInt(key)] = medal;
                }
            }
            const Json* scores = JsonMember(o, "scrapbookScores");
            if (JsonIsArray(scores)) {
                u.mScrapbookScores.emplace();
                for (const Json& item : *scores) {
                    if (auto score = Score(&item)) u.mScrapbookScores->push_back(score);
                }
            }
        });
    }
    std::shared_ptr<TurboGameResult> Game(const Json* v) {
        return reader.Object<TurboGameResult>(v, "TurboGameResult", [this](const Json& o, TurboGameResult& g) {
            // DecodeReportAccounts later gives the local user's uid to a game whose archive lacks
            // this key.
            g.mAccount = ArchivedInt64(o, "account");
            g.mTournamentId = ArchivedInt(o, "tournamentId");
            g.mLifeCycle = ArchivedInt(o, "lifeCycle");
            g.mScore = ArchivedInt(o, "score");
            g.mNewHigh = ArchivedBool(o, "newHigh");
            g.mCoins = ArchivedInt(o, "coins");
            // Null when the game has no medal or it does not read; holdGameFor then looks up a
            // completed game's medal from its score.
            g.mMedal = Medal(JsonMember(o, "medal"));
            g.mMedalIsFresh = ArchivedBool(o, "medalIsFresh");
            g.mStatsLine = ArchivedText(o, "statsLine");
        });
    }
    std::shared_ptr<Tournament> TournamentObject(const Json* v) {
        return reader.Object<Tournament>(v, "Tournament", [](const Json& o, Tournament& t) {
            t.mId = ArchivedInt(o, "id");
            t.mStart = ArchivedInt(o, "start");
            t.mEnd = ArchivedInt(o, "end");
        });
    }
    std::shared_ptr<FeedVariant> Variant(const Json* v) {
        return reader.Object<FeedVariant>(v, "FeedVariant", [](const Json& o, FeedVariant& f) {
            f.mLink = ArchivedText(o, "link").value_or("");
            f.mPicture = ArchivedText(o, "picture").value_or("");
            f.mName = ArchivedText(o, "name").value_or("");
            f.mCaption = ArchivedText(o, "caption").value_or("");
            f.mDescription = ArchivedText(o, "description").value_or("");
            f.mTracking = ArchivedText(o, "tracking").value_or("");
            if (const Json* actions = JsonMember(o, "actions"); JsonIsObject(actions)) f.mActions = *actions;
            if (const Json* properties = JsonMember(o, "properties"); JsonIsObject(properties)) f.mProperties = *properties;
        });
    }
    std::shared_ptr<FeedGroup> Group(const Json* v) {
        return reader.Object<FeedGroup>(v, "FeedGroup", [this](const Json& o, FeedGroup& g) {
            g.mId = ArchivedText(o, "id").value_or("");
            g.mVariants = List<FeedVariant>(JsonMember(o, "variants"), [this](const Json* x) { return Variant(x); });
            g.mNextVariant = ArchivedInt(o, "nextVariant");
        });
    }
    std::shared_ptr<Achievement> AchievementObject(const Json* v) {
        return reader.Object<Achievement>(v, "Achievement", [](const Json& o, Achievement& a) {
            a.mId = ArchivedInt(o, "id");
            a.mName = ArchivedText(o, "name").value_or("");
            a.mScoreMin = ArchivedInt(o, "scoreMin");
            a.mScoreMax = ArchivedInt(o, "scoreMax");
        });
    }
    std::shared_ptr<News> NewsObject(const Json* v) {
        return reader.Object<News>(v, "News", [](const Json& o, News& n) {
            n.mPriority = ArchivedInt(o, "priority");
            n.mText = ArchivedText(o, "text").value_or("");
        });
    }
    std::shared_ptr<Boost> BoostObject(const Json* v) {
        return reader.Object<Boost>(v, "Boost", [](const Json& o, Boost& b) {
            b.mId = ArchivedText(o, "id").value_or("");
            b.mPrice = ArchivedInt(o, "price");
            b.mRecharge = ArchivedInt(o, "recharge");
            b.mCharges = ArchivedInt(o, "charges");
            b.mChargesPurchasedLocal = ArchivedInt(o, "chargesPurchasedLocal");
            b.mChargesUsedLocal = ArchivedInt(o, "chargesUsedLocal");
            b.mWeight = ArchivedInt(o, "weight");
        });
    }
    std::shared_ptr<Transaction> TransactionObject(const Json* v) {
        return reader.Object<Transaction>(v, "Transaction", [](const Json& o, Transaction& t) {
            t.mUID = ArchivedInt64(o, "uid");
            t.miProcessState = ArchivedInt(o, "processState");
            t.mReceiptBlob = ArchiveReader::Bytes(JsonMember(o, "receiptBlob")).value_or("");
            // A file without the key gives an empty identifier, which saveNewTransactions never
            // matches with a payment's, since it skips empty ones; the receipt alone then tells a
            // repeated purchase.
            t.mOrderID = ArchivedText(o, "orderID").value_or("");
        });
    }

    // Elements that do not read as the class are skipped.
    template <typename T, typename Fn>
    static std::vector<std::shared_ptr<T>> List(const Json* value, Fn decode) {
        std::vector<std::shared_ptr<T>> list;
        // A missing key or a value of another shape gives an empty list. Callers name T
        // themselves, as it cannot be deduced from the function they pass.
        if (!JsonIsArray(value)) return list;
        for (const Json& item : *value) {
            if (auto object = decode(&item)) list.push_back(object);
        }
        return list;
    }
};

// Reads the members made of objects. DecodeScalars must come after it, because the older files'
// share of players with statistics, the pending report's account and the games' accounts all rest
// on the local user read here.
void DecodeCollections(Decoder& d, const Json& o, TurboCache& c) {
    c.mTournaments = Decoder::List<Tournament>(JsonMember(o, "tournaments"), [&](const Json* v) { return d.TournamentObject(v); });
    c.mCurrentTournament = d.TournamentObject(JsonMember(o, "currentTournament"));
    for (auto [key, value] : ArchiveReader::MapEntries(JsonMember(o, "feedGroups"))) {
        // The key's type is checked before get<std::string>(), which throws on any other type and
        // would end the whole decode for one bad entry.
        if (auto group = d.Group(value); group && JsonIsString(key)) c.mFeeds[key->get<std::string>()] = group;
    }
    for (auto [key, value] : ArchiveReader::MapEntries(JsonMember(o, "achievements"))) {
        if (auto achievement = d.AchievementObject(value)) c.mAchievements[JsonInt(key)] = achievement;
    }
    for (auto [key, value] : ArchiveReader::MapEntries(JsonMember(o, "statsURL"))) {
        if (JsonIsString(key) && JsonIsString(value)) c.mStatsURL[key->get<std::string>()] = value->get<std::string>();
    }
    c.mNews = Decoder::List<News>(JsonMember(o, "news"), [&](const Json* v) { return d.NewsObject(v); });
    // Drops any user a new cache starts with, so that the map holds the archive's users and the
    // local user filed below.
    c.mUsers.clear();
    for (auto [key, value] : ArchiveReader::MapEntries(JsonMember(o, CacheLayout::kUsers))) {
        if (auto user = d.UserObject(value)) c.mUsers[JsonInt64(key)] = user;
    }
    // A local user that does not read leaves the one the new cache was made with. The pointer must
    // not be null, as the code from here on uses it without a check.
    if (auto local = d.UserObject(JsonMember(o, CacheLayout::kLocalUser))) c.mLocalUser = local;
    // The local user is always filed under its uid.
    c.mUsers[c.mLocalUser->mUID] = c.mLocalUser;
    c.mCurrentGame = d.Game(JsonMember(o, "currentGame"));
    c.mBoostedGame = d.Game(JsonMember(o, "boostedGame"));
    c.mBoosts = Decoder::List<Boost>(JsonMember(o, "boosts"), [&](const Json* v) { return d.BoostObject(v); });
    c.mSavedTransactions =
        Decoder::List<Transaction>(JsonMember(o, "transactions"), [&](const Json* v) { return d.TransactionObject(v); });
    for (auto [key, value] : ArchiveReader::MapEntries(JsonMember(o, "vevarezPayoutTable"))) {
        if (JsonIsString(key) && JsonIsString(value)) c.mVevarezPayoutTable[key->get<std::string>()] = value->get<std::string>();
    }
}

void DecodeScalars(const Json& o, TurboCache& c) {
    c.mSyncTime = ArchiveReader::Date(JsonMember(o, "syncTime"));
    c.mBoostValidation = ArchivedInt(o, "boostValidation");
    if (ArchivedHas(o, "statsEnable")) {
        c.mStatsEnable = ArchivedBool(o, "statsEnable");
    } else {
        // Files from before the flag: a share of the players by uid.
        int32_t filter = ArchivedInt(o, "statsFilter", 25);
        // With the default filter of 25, uid 1210 leaves 10 and is in, while uid 1234 leaves 34
        // and is not. Going by the uid gives a player the same answer at each load while the
        // filter stays the same.
        c.mStatsEnable = c.mLocalUser->mUID % 100 < filter;
    }
    c.mCoins = ArchivedInt(o, "coins");
    c.mCoinsEarnedLocal = ArchivedInt(o, "coinsEarnedLocal");
    c.mCoinsSpentLocal = ArchivedInt(o, "coinsSpentLocal");
    // A limit of 0 would make AddBelowLimit cut every amount, since a total of 0 is already at it,
    // so files that lack the key get the class's own limit.
    c.mCoinsLocalLimit = ArchivedInt(o, "coinsLocalLimit", TurboCache::kCoinsLocalLimit);
    c.mCoinsLocalLimitException = ArchivedBool(o, "coinsLocalLimitException");
    // Written as 32 bits: read back sign-extended.
    c.mXpEarnedLocal = static_cast<int32_t>(static_cast<uint32_t>(ArchivedInt64(o, "xpEarnedLocal")));
    c.mXpEarnedLocalLimit = ArchivedInt(o, "xpEarnedLocalLimit", TurboCache::kXpEarnedLocalLimit);
    c.mXpLocalLimitException = ArchivedBool(o, "xpLocalLimitException");
    c.mLevel = ArchivedInt(o, "level");
    c.mRGChanceMin = ArchivedInt(o, "rgChanceMin");
    c.mRGChanceMax = ArchivedInt(o, "rgChanceMax");
    c.mRGWeight = ArchivedInt(o, "rgWeight");
    c.mRGDelayThreshold = ArchivedInt(o, "rgDelayThreshold");
    c.mRGDelayCounter = ArchivedInt(o, "rgDelayCounter");
    c.mRGLastOffered = ArchivedInt(o, "rgLastOffered");
    c.mRGOwned = ArchivedInt(o, "rgOwned");
    c.mVevarezWinner = ArchivedText(o, "vevarezWinner");
    // Needs the games and the local user in place: a pending report with an id but no account key
    // is bound to the local user's uid, say 42, and one without an id is set to 0.
    DecodeReportAccounts(o, c);
}

} // namespace

// Gives null when the root is no object or names another class; past that check, members that are
// missing or do not read cost only themselves. Exceptions are not caught here: SalvageTurboCache,
// for one, catches those of the memory and of the JSON library around its call. pictureBytes is
// the room all the users' pictures share.
std::unique_ptr<TurboCache> DecodeTurboCache(const Json& archive, size_t pictureBytes) {
    const Json* root = JsonMember(archive, CacheLayout::kRoot);
    if (!JsonIsObject(root) || JsonText(JsonMember(*root, CacheLayout::kClass)) != CacheLayout::kCacheClass) return nullptr;
    auto cache = std::make_unique<TurboCache>();
    Decoder decoder(*root, pictureBytes);
    DecodeCollections(decoder, *root, *cache);
    DecodeScalars(*root, *cache);
    return cache;
}

} // namespace Nuzo
