/*
 * Turns values from server replies, and a few native ones, into the cache's shared records. Each
 * factory makes a record with its default values and then fills in what it finds, through the
 * small readers in the unnamed namespace, so a missing member leaves a usable record.
 * User::initWithAttributes is the exception: it gives null when the record has no text name.
 * Fields that the replies don't carry, such as the offline and locally bought counts, keep their
 * defaults here.
 */
#include "source/online/cache/TurboModel.h"

#include "source/online/CoinFigures.h"

namespace Nuzo {

namespace {

// JsonMember gives a null pointer for a missing member, and it goes straight into the reader; the
// helpers need no test of their own.
std::string TextOf(const Json& value, std::string_view key) { return JsonText(JsonMember(value, key)); }
int32_t IntOf(const Json& value, std::string_view key) { return JsonInt(JsonMember(value, key)); }
// A count or a price, which the game adds to others (CoinFigures.h).
int32_t FigureOf(const Json& value, std::string_view key) { return JsonCoinFigure(JsonMember(value, key)); }

// Only a number sets the field; text, even numeric, leaves it.
void SetIfNumber(const Json& value, std::string_view key, int32_t& field) {
    // The field is passed by reference so that whatever it held before the call survives a missing
    // or non-numeric member.
    const Json* member = JsonMember(value, key);
    if (JsonIsNumber(member)) field = JsonInt(member, field);
}

} // namespace

std::shared_ptr<ScrapbookMedal> ScrapbookMedal::initWithJSON(const Json& value) {
    auto medal = std::make_shared<ScrapbookMedal>();
    medal->mId = IntOf(value, "id");
    // mOfflineCount stays 0 in the new record. Code that replaces an older medal with this one has
    // to carry over its unconfirmed count, or localCount() drops by it.
    medal->mCount = FigureOf(value, "user_data");
    medal->mModifiedDate = IntOf(value, "modified_date");
    return medal;
}

std::shared_ptr<ScrapbookScore> ScrapbookScore::initWithJSON(const Json& value) {
    auto score = std::make_shared<ScrapbookScore>();
    score->mAmount = IntOf(value, "score");
    score->mTournamentId = IntOf(value, "tournament_id");
    return score;
}

std::shared_ptr<Achievement> Achievement::initWithJSON(const Json& value) {
    auto achievement = std::make_shared<Achievement>();
    SetIfNumber(value, "id", achievement->mId);
    achievement->mName = TextOf(value, "name");
    // With a min of 50000 and a max of 99999, scoreIsValid() takes 99999 and refuses 100000. If
    // max is missing it stays 0, and every score from 50000 up is valid.
    achievement->mScoreMin = JsonInt(JsonPath(value, "definition.score.min"));
    achievement->mScoreMax = JsonInt(JsonPath(value, "definition.score.max"));
    return achievement;
}

std::shared_ptr<News> News::initWithJSON(const Json& value) {
    auto news = std::make_shared<News>();
    news->mPriority = IntOf(value, "priority");
    news->mText = TextOf(value, "message");
    return news;
}

std::shared_ptr<CoinAward> CoinAward::initWithJSON(const Json& value) {
    auto award = std::make_shared<CoinAward>();
    award->mCoins = FigureOf(value, "coins");
    award->mMessage = TextOf(value, "message");
    return award;
}

std::shared_ptr<Boost> Boost::initWithId(const std::string& id) {
    auto boost = std::make_shared<Boost>();
    boost->mId = id;
    return boost;
}

std::shared_ptr<Boost> Boost::initWithJSON(const Json& value) {
    auto boost = initWithId(TextOf(value, "id"));
    boost->mPrice = FigureOf(value, "cost");
    // "charges" is what one purchase adds, so it goes to mRecharge. The charges held, mCharges,
    // are not read from this value and stay 0.
    boost->mRecharge = FigureOf(value, "charges");
    boost->mWeight = FigureOf(value, "weight");
    return boost;
}

std::shared_ptr<FeedVariant> FeedVariant::initWithJSON(const Json& value) {
    auto variant = std::make_shared<FeedVariant>();
    variant->mLink = TextOf(value, "link");
    variant->mPicture = TextOf(value, "picture");
    variant->mName = TextOf(value, "name");
    variant->mCaption = TextOf(value, "caption");
    variant->mDescription = TextOf(value, "description");
    variant->mTracking = TextOf(value, "tracking");
    // The object is copied, so the variant doesn't depend on the reply staying alive. Anything but
    // an object leaves the field at its default.
    if (const Json* properties = JsonMember(value, "properties"); JsonIsObject(properties)) variant->mProperties = *properties;
    if (const Json* actions = JsonMember(value, "actions"); JsonIsObject(actions)) variant->mActions = *actions;
    return variant;
}

std::shared_ptr<FeedGroup> FeedGroup::initWithName(const std::string& name, const Json& value) {
    auto group = std::make_shared<FeedGroup>();
    group->mId = name;
    // A group starts with one variant or none. For a value that isn't an object mVariants is
    // empty, so test it before using mNextVariant as an index.
    if (value.is_object()) group->mVariants.push_back(FeedVariant::initWithJSON(value));
    return group;
}

std::shared_ptr<Tournament> Tournament::initWithJSON(const Json& value) {
    auto tournament = std::make_shared<Tournament>();
    SetIfNumber(value, "id", tournament->mId);
    // A time sent as text is not converted: "start": "1300000000" leaves mStart at 0.
    SetIfNumber(value, "start", tournament->mStart);
    SetIfNumber(value, "end", tournament->mEnd);
    return tournament;
}

std::shared_ptr<Transaction> Transaction::initWithParameter(int64_t uid, const Bytes& receipt,
                                                            const std::string& orderId) {
    auto transaction = std::make_shared<Transaction>();
    // miProcessState keeps TRANSACTION_NEW until CreateAuditTrail reads the server's verdict.
    transaction->mUID = uid;
    transaction->mReceiptBlob = receipt;
    transaction->mOrderID = orderId;
    return transaction;
}

std::shared_ptr<ScrapbookMedal> User::getMedalById(int32_t id) const {
    // Null means either that no medals were set for this user or that this id is not among them;
    // the caller can't tell which. A medal that is found is shared, so a change to it shows in the
    // user's map too.
    if (!mScrapbookMedals) return nullptr;
    auto found = mScrapbookMedals->find(id);
    return found == mScrapbookMedals->end() ? nullptr : found->second;
}

std::shared_ptr<User> User::initWithAttributes(const Json& record) {
    const Json* name = JsonMember(record, "name");
    // Checked before anything is built, since get<std::string>() below would throw on a value that
    // isn't a string.
    if (!JsonIsString(name)) return nullptr;
    auto user = std::make_shared<User>();
    const Json* uid = JsonMember(record, "uid");
    // Two spellings of the record are accepted. The choice depends on whether "uid" is there, not
    // on its type: once it is found, "id" is not consulted. "sex" and "pic_square" below take
    // precedence in the same way.
    user->mUID = JsonInt64(uid != nullptr ? uid : JsonMember(record, "id"));
    user->mName = name->get<std::string>();
    user->mFirstName = TextOf(record, "first_name");
    user->mLastName = TextOf(record, "last_name");
    const Json* gender = JsonMember(record, "sex");
    user->mGender = JsonTextIf(gender != nullptr ? gender : JsonMember(record, "gender"));
    const Json* picture = JsonMember(record, "pic_square");
    user->mPicSquare = JsonTextIf(picture != nullptr ? picture : JsonMember(record, "picture"));
    return user;
}

} // namespace Nuzo
