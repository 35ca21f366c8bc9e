// The online service's side of the social-network login: the stored
// session, the authorisation, the query of the logged-in user's id, and the
// logout.
#include "source/online/OnlineLog.h"
#include "source/online/service/FacebookDelegate.h"

#include <charconv>

namespace Nuzo {

namespace {

// login() reads these two keys, CacheCreds() writes them and logout() removes them; under a
// changed key an already stored session would no longer be found.
constexpr const char* kTokenKey = "accessToken";
constexpr const char* kExpiryKey = "expirationDate";

// Accepts an id with spaces or quotes around it and newlines behind it, so "1234" in quotes gives
// 1234. Nothing else may remain beside the digits.
std::optional<uint64_t> DecimalId(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\n')) text.remove_suffix(1);
    uint64_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first non-digit, so "12a" is caught by the end check; a number
    // beyond 64 bits sets error. Zero is refused because mUserID and the callers need a real user.
    if (error != std::errc() || end != text.data() + text.size() || id == 0) return std::nullopt;
    return id;
}

// The user id a "me" or "users.getLoggedInUser" reply names.
std::optional<uint64_t> LocalUserId(const SocialResult& result) {
    // A reply that was not parsed as JSON may still be the bare id as text.
    if (!result.json) return DecimalId(result.raw);
    const Json* value = &*result.json;
    // A list counts as its first element; an empty one names no user.
    if (value->is_array()) value = value->empty() ? nullptr : &value->front();
    if (JsonIsObject(value)) {
        uint64_t id = JsonUInt64(JsonMember(*value, "id"));
        return id != 0 ? std::optional<uint64_t>(id) : std::nullopt;
    }
    // dump() turns a bare number into text, so 1234 and "1234" pass through the same checks and
    // give the same id, while -5 or 1.5 is refused.
    if (value != nullptr && !value->is_null()) return DecimalId(value->is_string() ? value->get<std::string>() : value->dump());
    return std::nullopt;
}

} // namespace

void FacebookImpl::login() {
    // Without a reachable network the call ends here, with no event to the listeners and no change
    // to the session.
    if (mReachabilityStatus == 0) return;
    if (mSocial == nullptr) {
        // No social network is configured: the game is offline.
        OnlineWarn("login", "No social network configured");
        // False selects facebookLoginError rather than the cancelled event.
        fbDidNotLogin(false);
        return;
    }
    std::optional<std::string> token = mSessionPreferences ? mSessionPreferences->Read(kTokenKey) : std::nullopt;
    std::optional<std::string> expiry = mSessionPreferences ? mSessionPreferences->Read(kExpiryKey) : std::nullopt;
    int64_t expirationDate = 0;
    // With no stored expiry, or one that does not start with a number, the date stays 0. The
    // client then judges token and date together in isSessionValid().
    if (expiry) std::from_chars(expiry->data(), expiry->data() + expiry->size(), expirationDate);
    mSocial->setSession(token.value_or(""), expirationDate);
    mReauthorised = false;
    if (mSocial->isSessionValid()) {
        OnlineLog("login", "Session is valid, requesting me");
        RequestLocalUser(false);
        return;
    }
    OnlineLog("login", "Session is NOT valid, Authorizing");
    Authorize();
}

// The outcome comes back through the delegate as fbDidLogin or fbDidNotLogin, which clear the
// flag; it is set before the call so that an immediate answer is not overwritten. Callers must
// have a client, as mSocial is not checked.
void FacebookImpl::Authorize() {
    mAttemptingLogin = true;
    mSocial->authorize({}, mDelegate.get());
}

bool FacebookImpl::HandleOpenURLRequest(const char* url) {
    return url != nullptr && mSocial != nullptr && mSocial->handleOpenURL(url);
}

// Stores the expiry as decimal text, the form login() parses back. Without preferences, or when
// storing fails, the login still goes on, but a later run may have to authorise anew.
void FacebookImpl::CacheCreds() {
    OnlineLog("CacheCreds", "Cache Credentials");
    if (mSessionPreferences == nullptr) return;
    mSessionPreferences->Write(kTokenKey, mSocial->accessToken());
    mSessionPreferences->Write(kExpiryKey, std::to_string(mSocial->expirationDate()));
    if (!mSessionPreferences->Synchronize()) OnlineWarn("CacheCreds", "The session could not be stored");
}

// The player is not connected yet at this point: facebookConnected(true) follows only once the
// query names a user. With app id 42, a token starting "42|" takes the REST method and any other
// asks for "me".
void FacebookImpl::fbDidLogin() {
    OnlineLog("fbDidLogin", "DID LOGIN");
    mAttemptingLogin = false;
    CacheCreds();
    // A token of the application itself names no user in the graph: the
    // REST method says whose session it is.
    RequestLocalUser(mSocial->accessToken().starts_with(mAppId + "|"));
}

void FacebookImpl::RequestLocalUser(bool byRestMethod) {
    // Keeps at most one query pending; a late reply to the old one no longer matches mUserQuery
    // and is dropped.
    if (mUserQuery != 0) mSocial->cancelRequest(mUserQuery);
    mUserQuery = byRestMethod ? mSocial->requestWithMethodName("users.getLoggedInUser", {}, "GET", mDelegate.get())
                              : mSocial->requestWithGraphPath("me", mDelegate.get());
    // An id of 0 means the query did not start. The failure is reported with request 0, which
    // equals mUserQuery and so passes the stale-reply check there.
    if (mUserQuery == 0) {
        SocialError error;
        error.description = "The user query could not start";
        requestDidFailWithError(0, error);
    }
}

void FacebookImpl::requestDidLoad(SocialRequestId request, const SocialResult& result) {
    OnlineLog("requestDidLoad", "Get local user info succeess!");
    if (request != mUserQuery) return;
    mUserQuery = 0;
    // With a connection manager, a reply counts only while it is still logging in, so one that
    // arrives after the attempt was given up does not switch the cache to that user.
    if (mConnection != nullptr && mConnection->GetFacebookState() != FACEBOOK_LOGGING_IN) {
        OnlineLog("requestDidLoad", "IGNORING requestDidLoad NOT IN CONNECTING STATE");
        return;
    }
    std::optional<uint64_t> uid = LocalUserId(result);
    if (!uid) {
        // Filing the player under no id would mix offline and online data.
        OnlineWarn("requestDidLoad", "The reply names no user");
        LocalUserUnknown();
        return;
    }
    // The cache changes user first and mUserID is read back from it, so both name the same player
    // before RefreshData starts requests. Listeners hear of the connection last, when user and
    // status are settled.
    mCache->loginWithUserId(static_cast<int64_t>(*uid));
    mUserID = static_cast<uint64_t>(mCache->mLocalUser->mUID);
    if (mConnection != nullptr) mConnection->RefreshData(true);
    updateStatus();
    Fire([](FacebookListener& l) { l.facebookConnected(true); });
}

void FacebookImpl::requestDidFailWithError(SocialRequestId request, const SocialError& error) {
    if (request != mUserQuery) return;
    mUserQuery = 0;
    if (!error.description.empty()) OnlineWarn("requestDidFailWithError", error.description);
    OnlineLog("requestDidFailWithError", "REQUEST FAILED");
    if (!error.type.empty()) OnlineLog("requestDidFailWithError", error.type);
    if (!error.message.empty()) OnlineLog("requestDidFailWithError", error.message);
    // The first refusal after login() authorises again, and the new token leads through fbDidLogin
    // to a second query. If that is refused too, mReauthorised is already true and the attempt
    // ends in LocalUserUnknown().
    if (error.type == "OAuthException" && !mReauthorised) {
        OnlineLog("requestDidFailWithError", "Invalid access token!  Attempt to get a new one.");
        mReauthorised = true;
        Authorize();
        return;
    }
    LocalUserUnknown();
}

// Shared end of a failed query and of a reply that names no user. The logout is started before the
// error is announced, so the refused session is not kept.
void FacebookImpl::LocalUserUnknown() {
    OnlineLog("requestDidFailWithError", "Cannot get local user info!");
    if (mConnection != nullptr) mConnection->Logout();
    else logout();
    Fire([](FacebookListener& l) { l.facebookLoginError(); });
    updateStatus();
}

void FacebookImpl::fbDidNotLogin(bool cancelled) {
    OnlineLog("fbDidNotLogin", "Login fail with error");
    // Cleared before the events, so a listener that asks AttemptingLogin() from inside its call
    // gets false.
    mAttemptingLogin = false;
    if (cancelled) {
        OnlineLog("fbDidNotLogin", "CANCELED LOGIN");
        Fire([](FacebookListener& l) { l.facebookLoginCanceled(); });
    } else {
        OnlineLog("fbDidNotLogin", "LOGIN ERROR");
        Fire([](FacebookListener& l) { l.facebookLoginError(); });
    }
    updateStatus();
}

void FacebookImpl::logout() {
    OnlineLog("logout", "FacebookImpl::logout()");
    // Forgetting the stored session makes the next login() authorise instead of reusing the old
    // token.
    if (mSessionPreferences != nullptr) {
        mSessionPreferences->Remove(kTokenKey);
        mSessionPreferences->Remove(kExpiryKey);
        mSessionPreferences->Synchronize();
    }
    if (mUserQuery != 0 && mSocial != nullptr) mSocial->cancelRequest(mUserQuery);
    mUserQuery = 0;
    // With a client, fbDidLogout is left to its callback; without one it is called here, so the
    // cache and the listeners are still brought offline.
    if (mSocial != nullptr) mSocial->logout(mDelegate.get());
    else fbDidLogout();
    // Does not wait for the client's callback. The masks are cleared before the cancels, so
    // results reported during them find nothing requested, and again afterwards, so no bit set
    // meanwhile survives.
    mRequestedOps = mOutstandingOps = 0;
    CancelAllOperations();
    mRequestedOps = mOutstandingOps = 0;
}

void FacebookImpl::fbDidLogout() {
    OnlineLog("fbDidLogout", "DID LOGOUT");
    mRequestedOps = mOutstandingOps = 0;
    // Must precede mCache->logout(): a cancelled operation reports at once, and that report should
    // meet the old user's data, not the data of the user that follows.
    CancelAllOperations();
    mNeedSessionHandshake = true;
    mNeedClientUpdate = false;
    mAttemptingLogin = false;
    mCache->logout();
    // Saved after the switch, so the file on disk also holds the logged-out state, and before the
    // events, whose receivers read the new balance and boost state.
    save();
    Fire([](FacebookListener& l) { l.facebookConnected(false); });
    FireBoost([](BoostListener& l) { l.boostMenuChanged(); });
    FireBoost([this](BoostListener& l) { l.coinBalanceChanged(getCoinBalance()); });
    FireBoost([this](BoostListener& l) { l.boostValidationChanged(boostValidation()); });
    commitUsersToLeaderboard();   // tells the listeners facebookLeaderboardUpdate(-1)
    updateStatus();
}

} // namespace Nuzo
