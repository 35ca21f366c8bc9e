/*
 * Turns the cache into its JSON archive text and hands the text to a sink piece by piece instead
 * of building one large document. WriteTurboCacheArchive drives it: an Encoder turns records into
 * Json values, and an ArchiveText writes them out, placing commas and putting picture bytes where
 * the encoding holds only a marker. The scope decides whether pictures and friends are included.
 * EncodeTurboCache and CacheLayout::ReadMembers run the same writer into a string and parse the
 * result, so the parsed form and the list of known member names follow from what is written here.
 */
#include "source/online/cache/TurboCacheArchive.h"

#include "NetText/NetText.h"
#include "source/online/cache/CacheArchive.h"
#include "source/online/cache/TurboCacheLayout.h"
#include "source/online/cache/TurboCacheReports.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Stands for a user's picture in the user's encoding until the text takes
// its bytes straight from the user: no copy of them is made.
constexpr const char* kPictureToCome = "$picture";

// ---- writing ----

struct Encoder {
    ArchiveWriter writer;
    // False makes UserObject write null for both the picture and its source. It must be set before
    // the first user is encoded, since it is read at each call.
    bool withPictures = true;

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
            // The marker is set only when there are bytes to follow it, which PutUser relies on
            // when it swaps the marker for the picture.
            const bool picture = withPictures && u.mImageData;
            o["uid"] = u.mUID;
            o["name"] = u.mName;
            o["firstName"] = u.mFirstName;
            o["lastName"] = u.mLastName;
            o["gender"] = ArchiveWriter::Text(u.mGender);
            o["picSquare"] = ArchiveWriter::Text(u.mPicSquare);
            // A picture left out is fetched again: its source goes with it.
            // A picture kept is written as the text goes (ArchiveText).
            o["imageData"] = picture ? Json(kPictureToCome) : Json(nullptr);
            o["imageSource"] = picture ? ArchiveWriter::Text(u.mImageSource) : Json(nullptr);
            o["score"] = u.mScore;
            o["localScore"] = u.mLocalScore;
            o["localScoreTournamentId"] = u.mLocalScoreTournamentId;
            o["xp"] = static_cast<int64_t>(u.mXP);
            // Null stands for medals that were never set, while a set but empty map is written as
            // a map with no entries. The two states stay distinct in the archive.
            o["scrapbookMedals"] = nullptr;
            if (u.mScrapbookMedals) {
                Json entries = Json::array();
                // Each entry is an id and medal pair in an array, because a JSON object could only
                // have strings as keys and the ids are numbers.
                for (const auto& [id, medal] : *u.mScrapbookMedals) entries.push_back({id, Medal(medal)});
                o["scrapbookMedals"] = {{CacheLayout::kMap, entries}};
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
            // A receipt is raw bytes and goes through Bytes, not in as a plain string:
            // ArchiveText::Put replaces whatever is not valid UTF-8, which would alter it.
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
    // Keeps the key's own type by writing pairs under a single marker member: a map with keys 3
    // and 5 becomes an object holding [[3, value], [5, value]]. An empty map gives an empty array
    // under the same marker.
    template <typename Map, typename Fn>
    static Json MapOf(const Map& map, Fn encode) {
        Json entries = Json::array();
        for (const auto& [key, value] : map) entries.push_back({key, encode(value)});
        return Json{{CacheLayout::kMap, entries}};
    }
};

// Fills in the members of the cache other than its class, local user and users, which
// WriteTurboCacheArchive writes itself. A member added here must be set even when its value is
// empty, because ReadMembers learns the names from an empty cache.
void EncodeCacheFields(Encoder& e, Json& o, const TurboCache& c) {
    o["syncTime"] = c.mSyncTime ? ArchiveWriter::Date(*c.mSyncTime) : Json(nullptr);
    o["tournaments"] = Encoder::Array(c.mTournaments, [&](const auto& t) { return e.TournamentObject(t); });
    o["currentTournament"] = e.TournamentObject(c.mCurrentTournament);
    o["feedGroups"] = Encoder::MapOf(c.mFeeds, [&](const auto& g) { return e.Group(g); });
    o["achievements"] = Encoder::MapOf(c.mAchievements, [&](const auto& a) { return e.AchievementObject(a); });
    o["statsURL"] = Encoder::MapOf(c.mStatsURL, [](const std::string& url) { return Json(url); });
    o["news"] = Encoder::Array(c.mNews, [&](const auto& n) { return e.NewsObject(n); });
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
    // Works on the same object, so what it adds is written out along with the other fields.
    EncodeReportAccounts(o, c);
}

// The archive's text piece by piece: the local user in full first, then
// the rest of the cache but its users, then the users one at a time, so
// that no more than one user's encoding is held beside the text, and no
// picture is copied. A start that can only salvage part of the file finds
// the player before the friends.
class ArchiveText {
public:
    // Keeps a reference to the sink, which must outlive this object. The comma state belongs to
    // this object and not to the sink, so one instance serves one JSON object's members.
    explicit ArchiveText(ArchiveSink& sink) : mSink(sink) {}

    void Member(const std::string& key, const Json& value) {
        Key(key);
        Put(value);
    }
    // A member holding a user's encoding.
    void UserMember(const std::string& key, const Json& encoded, const User* user) {
        Key(key);
        PutUser(encoded, user);
    }
    // Compact text, with no indentation. The replace handler substitutes a replacement character
    // for invalid UTF-8, where the default one would throw and break off the archive halfway
    // through because of one bad name. Neither Put nor Append touches the comma state; only Key
    // does.
    void Put(const Json& value) { mSink.Append(value.dump(-1, ' ', false, Json::error_handler_t::replace)); }
    void Append(std::string_view text) { mSink.Append(text); }
    // A user's encoding, with the picture's bytes where it stands for them.
    void PutUser(const Json& encoded, const User* user) {
        const Json* picture = JsonMember(encoded, "imageData");
        // Without the marker, or without a user to take bytes from, the encoding is complete as it
        // stands. This covers users with no picture and scopes that leave pictures out.
        if (picture == nullptr || *picture != kPictureToCome || user == nullptr || !user->mImageData) {
            Put(encoded);
            return;
        }
        // A second writer on the same sink, with a comma state of its own: the user's first member
        // gets no comma, and the enclosing object's count is left as it was.
        ArchiveText members(mSink);
        mSink.Append("{");
        for (const auto& [key, value] : encoded.items()) {
            if (key != "imageData") {
                members.Member(key, value);
                continue;
            }
            members.Key(key);
            // The picture becomes an object with one member, its bytes in Base64. That alphabet
            // has nothing JSON needs escaped, so the text can go straight between the quotes.
            mSink.Append("{");
            Put(CacheLayout::kBytes);
            mSink.Append(":\"");
            mSink.AppendBase64(*user->mImageData);
            mSink.Append("\"}");
        }
        mSink.Append("}");
    }

private:
    // Writes the separator before a member instead of after it, so the last member never leaves a
    // trailing comma. The name passes through Json to be quoted and escaped.
    void Key(const std::string& key) {
        mSink.Append(mFirst ? "" : ",");
        mFirst = false;
        Put(Json(key));
        mSink.Append(":");
    }

    ArchiveSink& mSink;
    bool mFirst = true;
};

} // namespace

void WriteTurboCacheArchive(TurboCache& cache, ArchiveScope scope, ArchiveSink& sink) {
    // Must come before the fields are encoded, or the processed purchases would still be in the
    // saved transactions. It is also why the cache is not const here.
    cache.clearProcessedTransaction();
    Encoder encoder;
    // Both smaller scopes go without pictures; kPlayerAlone leaves out the friends as well.
    encoder.withPictures = scope == ArchiveScope::kWhole;
    ArchiveText text(sink);
    text.Append("{");
    text.Put(CacheLayout::kRoot);
    text.Append(":{");
    text.Member(CacheLayout::kClass, CacheLayout::kCacheClass);
    // The local user is written here whether or not the user map holds it. When it is in the map
    // too, it appears a second time below.
    text.UserMember(CacheLayout::kLocalUser, encoder.UserObject(cache.mLocalUser), cache.mLocalUser.get());
    Json fields = Json::object();
    EncodeCacheFields(encoder, fields, cache);
    for (const auto& [key, value] : fields.items()) text.Member(key, value);
    // The users are opened by hand, not through Member, so that they can be streamed one by one.
    // The comma is always right here, as the class and local user precede it.
    text.Append(",");
    text.Put(CacheLayout::kUsers);
    text.Append(":{");
    text.Put(CacheLayout::kMap);
    text.Append(":[");
    // Tracks entries written, not entries visited, so a skipped user leaves no stray comma. With
    // the local user under 0 and a friend under 7, kPlayerAlone yields one entry, the one for 0.
    bool first = true;
    for (const auto& [uid, user] : cache.mUsers) {
        // Compares the objects, not the ids: an entry holding a different User object is skipped
        // even if its uid is the same.
        if (scope == ArchiveScope::kPlayerAlone && user != cache.mLocalUser) continue;
        text.Append(first ? "[" : ",[");
        first = false;
        text.Put(uid);
        text.Append(",");
        text.PutUser(encoder.UserObject(user), user.get());
        text.Append("]");
    }
    // Closes, in order, the list of entries, the users' map object, the cache and the archive.
    text.Append("]}}}");
}

void ArchiveSink::AppendBase64(const std::string& bytes) {
    // Whole groups of three bytes a piece, so the pieces join as one text.
    constexpr size_t kPiece = 3 * 16384;
    // A piece of 49152 bytes gives 65536 characters without padding, so only the last piece can
    // end in padding. For 100000 bytes the pieces are 49152, 49152 and 1696 bytes, giving 133336
    // characters, the figure CountingArchiveSink computes. Empty input appends nothing.
    for (size_t at = 0; at < bytes.size(); at += kPiece) Append(Base64Encode(bytes.substr(at, kPiece)));
}

// Goes through the text, so the result holds what a reader of the file would parse, pictures
// included. It is a null Json if the text does not parse within the depth limit. Processed
// purchases are dropped from the cache passed in.
Json EncodeTurboCache(TurboCache& cache) {
    StringArchiveSink text;
    WriteTurboCacheArchive(cache, ArchiveScope::kWhole, text);
    return ParseJson(text.Text(), kMaxArchiveDepth).value_or(Json());
}

// The names are collected once, on the first call, by writing an empty cache and reading back the
// members under its root. The transparent comparator allows lookups by string view without
// building a string.
const std::set<std::string, std::less<>>& CacheLayout::ReadMembers() {
    static const std::set<std::string, std::less<>> members = [] {
        TurboCache empty;
        StringArchiveSink text;
        WriteTurboCacheArchive(empty, ArchiveScope::kWhole, text);
        // This name is listed by hand because the writer no longer produces it, so the scan below
        // cannot find it.
        std::set<std::string, std::less<>> names{"statsFilter"}; // the share of players before "statsEnable"
        const std::optional<Json> archive = ParseJson(text.Text(), kMaxArchiveDepth);
        if (const Json* root = archive ? JsonMember(*archive, kRoot) : nullptr; JsonIsObject(root)) {
            for (const auto& [name, value] : root->items()) names.insert(name);
        }
        return names;
    }();
    return members;
}

bool CacheLayout::IsServerMember(std::string_view member) {
    return std::find(kServerMembers.begin(), kServerMembers.end(), member) != kServerMembers.end();
}

// Reading lives in TurboCacheUnarchive.cpp.

} // namespace Nuzo
