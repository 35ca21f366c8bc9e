#include "platform/social/HttpSocialClient.h"

#include "NetText/NetText.h"
#include "platform/social/LoginProof.h"
#include "platform/social/LoopbackLogin.h"
#include "platform/social/LoopbackRedirect.h"
#include "platform/social/SocialReply.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <memory>

namespace Nuzo {

namespace {

// A token without an expiry stays valid until the network ends it.
constexpr int64_t kNeverExpires = 4102444800;   // 1 January 2100
// Longer callback values are not tokens the network issues.
constexpr size_t kMaxTokenLength = 4096;

bool CaseInsensitiveStartsWith(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

bool PrintableToken(const std::string& token) {
    if (token.empty() || token.size() > kMaxTokenLength) return false;
    for (unsigned char c : token) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

} // namespace

HttpSocialClient::HttpSocialClient(HttpTransport& transport, std::string baseUrl, std::string appId, UrlOpener opener,
                                   Clock clock, LoginReturn loginReturn, SteadyClock steadyClock)
    : mTransport(transport), mBaseUrl(std::move(baseUrl)), mAppId(std::move(appId)), mOpener(std::move(opener)),
      mClock(std::move(clock)), mSteadyClock(std::move(steadyClock)), mLoginReturn(loginReturn) {
    if (mBaseUrl.empty() || mBaseUrl.back() != '/') mBaseUrl.push_back('/');
}

HttpSocialClient::~HttpSocialClient() {
    mLoopbackLogin.reset();
    mLoopbackDialog.reset();
    // Forget every request before cancelling, so no cancel reports.
    std::map<SocialRequestId, SocialRequestDelegate*> requests;
    requests.swap(mRequests);
    std::set<HttpRequestId> unanswered;
    unanswered.swap(mUnanswered);
    for (const auto& entry : requests) mTransport.Cancel(entry.first);
    for (HttpRequestId id : unanswered) mTransport.Cancel(id);
}

int64_t HttpSocialClient::Now() const { return mClock ? mClock() : static_cast<int64_t>(std::time(nullptr)); }

std::chrono::steady_clock::time_point HttpSocialClient::SteadyNow() const {
    return mSteadyClock ? mSteadyClock() : std::chrono::steady_clock::now();
}

void HttpSocialClient::setSession(const std::string& accessToken, int64_t expirationDate) {
    mAccessToken = accessToken;
    mExpirationDate = accessToken.empty() ? 0 : expirationDate;
}

bool HttpSocialClient::isSessionValid() const { return !mAccessToken.empty() && mExpirationDate > Now(); }

std::string HttpSocialClient::LoginPageUrl(std::vector<std::pair<std::string, std::string>> pageFields,
                                           const std::vector<std::string>& permissions) const {
    std::vector<std::pair<std::string, std::string>> fields = {{"client_id", mAppId}};
    fields.insert(fields.end(), pageFields.begin(), pageFields.end());
    fields.emplace_back("display", "touch");
    std::string scope;
    for (const std::string& permission : permissions) scope += (scope.empty() ? "" : ",") + permission;
    if (!scope.empty()) fields.emplace_back("scope", scope);
    return mBaseUrl + "dialog/oauth?" + FormEncode(fields);
}

void HttpSocialClient::authorize(const std::vector<std::string>& permissions, SocialSessionDelegate* delegate) {
    mSessionDelegate = delegate;
    mLoopbackLogin.reset();
    mPendingState.clear();
    if (mLoginReturn == LoginReturn::Loopback) {
        AuthorizeByLoopback(permissions);
        return;
    }
    mPendingState = NewLoginState();
    std::string url =
        LoginPageUrl({{"redirect_uri", RedirectUri()}, {"type", "user_agent"}, {"state", mPendingState}}, permissions);
    if (mOpener && mOpener(url)) return;
    // No browser: the login ends here, as not logged in.
    mPendingState.clear();
    if (delegate != nullptr) delegate->fbDidNotLogin(false);
}

void HttpSocialClient::AuthorizeByLoopback(const std::vector<std::string>& permissions) {
    auto login = std::make_unique<LoopbackLogin>(mTransport, mBaseUrl, mAppId);
    const bool listening = login->Open();
    if (listening) mLoginPageUrl = LoginPageUrl(login->PageParameters(), permissions);
    if (listening && mOpener && mOpener(mLoginPageUrl)) {
        mLoopbackLogin = std::move(login);
        mLoginDeadline = SteadyNow() + kLoginTimeLimit;
        mLoginAnswered = false;
        return;
    }
    // No port or no browser: the login ends here, as not logged in.
    if (mSessionDelegate != nullptr) mSessionDelegate->fbDidNotLogin(false);
}

bool HttpSocialClient::WaitingForLoopbackAnswer() const {
    return mLoopbackLogin != nullptr && mLoopbackLogin->WaitingForBrowser();
}

void HttpSocialClient::pump() {
    PumpLoopbackLogin();
    PumpLoopbackDialog();
}

void HttpSocialClient::PumpLoopbackLogin() {
    if (mLoopbackLogin == nullptr) return;
    if (!mLoginAnswered && mOpenerFailedLate && mOpenerFailedLate(mLoginPageUrl)) {
        // No browser shows the page after all: the login ends as one whose
        // page could not be opened, and nothing listens for its answer.
        mLoopbackLogin.reset();
        if (mSessionDelegate != nullptr) mSessionDelegate->fbDidNotLogin(false);
        return;
    }
    std::optional<LoopbackLogin::Answer> answer = mLoopbackLogin->Poll();
    if (!answer && mLoopbackLogin->Exchanging() && !mLoginAnswered) {
        // The player is done with the page; the rest is the client's own
        // work, which the player coming back to the game must not cancel.
        mLoginAnswered = true;
        if (mSessionDelegate != nullptr) mSessionDelegate->reLogin();
    }
    // The limit is the player's: once the page has answered, the code
    // exchange ends by its request's own time-out.
    if (!answer && (mLoginAnswered || SteadyNow() < mLoginDeadline)) return;
    // The answer's page may still be on its way to the browser; it is short
    // and the browser has asked for it, so it is not waited for.
    mLoopbackLogin.reset();
    if (answer) {
        FinishLogin(std::move(*answer));
        return;
    }
    // Nothing failed: the player did not complete the page, as when the
    // player leaves it for the game.
    if (mSessionDelegate != nullptr) mSessionDelegate->fbDidNotLogin(true);
}

bool HttpSocialClient::dialog(const std::string& action, const SocialDialogParams& params,
                              SocialDialogDelegate* delegate) {
    mLoopbackDialog.reset();
    if (mLoginReturn == LoginReturn::Loopback) return DialogByLoopback(action, params, delegate);
    mDialogCallback = "fb" + mAppId + "://" + action;
    mDialogState = NewLoginState();
    SocialDialogParams fields = params;
    fields.emplace_back("redirect_uri", mDialogCallback);
    fields.emplace_back("state", mDialogState);
    const std::string url = mBaseUrl + "dialog/" + action + "?" + FormEncode(fields);
    if (!mOpener || !mOpener(url)) {
        mDialogState.clear();
        return false;
    }
    mDialogDelegate = delegate;
    return true;
}

bool HttpSocialClient::DialogByLoopback(const std::string& action, SocialDialogParams fields,
                                        SocialDialogDelegate* delegate) {
    mDialogState.clear();
    auto redirect = std::make_unique<LoopbackRedirect>("/" + action);
    if (!redirect->Open()) return false;
    fields.emplace_back("redirect_uri", redirect->Uri());
    fields.emplace_back("state", redirect->State());
    if (!mOpener || !mOpener(mBaseUrl + "dialog/" + action + "?" + FormEncode(fields))) return false;
    mLoopbackDialog = std::move(redirect);
    mDialogDeadline = SteadyNow() + kLoginTimeLimit;
    mDialogGraceEnd.reset();
    mDialogDelegate = delegate;
    return true;
}

bool HttpSocialClient::handleDidBecomeActive() {
    if (mLoopbackDialog == nullptr) return false;
    // A second return without a loss between them keeps the first grace.
    if (!mDialogGraceEnd) mDialogGraceEnd = SteadyNow() + kDialogFocusGrace;
    return true;
}

void HttpSocialClient::handleWillResignActive() {
    // The player is back at the page (or elsewhere): the dialog waits on
    // under its own limit.
    mDialogGraceEnd.reset();
}

void HttpSocialClient::PumpLoopbackDialog() {
    if (mLoopbackDialog == nullptr) return;
    std::optional<LoopbackRedirect::Parameters> answer = mLoopbackDialog->Poll();
    // A page left unanswered was closed by the player: cancelled.
    const bool graceOver = mDialogGraceEnd && SteadyNow() >= *mDialogGraceEnd;
    if (!answer && SteadyNow() < mDialogDeadline && !graceOver) return;
    mLoopbackDialog.reset();
    mDialogGraceEnd.reset();
    FinishDialog(answer ? std::move(*answer) : LoopbackRedirect::Parameters{});
}

// "fb<app id>://feed?state=..&post_id=.." when posted, "&error=.." when it
// failed, neither when the player closed it. A callback without the
// dialog's state is not ours and changes nothing.
bool HttpSocialClient::DialogCallback(const std::string& url) {
    std::map<std::string, std::string> parameters = CallbackParameters(url);
    if (mDialogState.empty() || parameters["state"] != mDialogState) return true;
    mDialogState.clear();
    FinishDialog(std::move(parameters));
    return true;
}

void HttpSocialClient::FinishDialog(std::map<std::string, std::string> parameters) {
    SocialDialogDelegate* delegate = mDialogDelegate;
    mDialogDelegate = nullptr;
    if (delegate == nullptr) return;
    if (!parameters["error"].empty() || !parameters["error_code"].empty()) {
        SocialError error;
        error.description = "The feed dialog failed";
        error.message = parameters["error_message"];
        delegate->dialogDidFailWithError(error);
    } else if (!parameters["post_id"].empty()) {
        delegate->dialogDidSucceed();
    } else {
        delegate->dialogDidCancel();
    }
}

bool HttpSocialClient::handleOpenURL(const std::string& url) {
    if (!mDialogCallback.empty() && CaseInsensitiveStartsWith(url, mDialogCallback)) return DialogCallback(url);
    if (!CaseInsensitiveStartsWith(url, RedirectUri())) return false;
    std::map<std::string, std::string> parameters = CallbackParameters(url);
    if (mPendingState.empty()) return true;
    bool ours = parameters["state"] == mPendingState;
    mPendingState.clear();
    if (!ours) {
        if (mSessionDelegate != nullptr) mSessionDelegate->fbDidNotLogin(false);
        return true;
    }
    FinishLogin(std::move(parameters));
    return true;
}

void HttpSocialClient::FinishLogin(std::map<std::string, std::string> answer) {
    auto token = answer.find("access_token");
    if (token == answer.end() || !PrintableToken(token->second)) {
        bool cancelled = answer["error_reason"] == "user_denied" || answer["error"] == "access_denied";
        if (mSessionDelegate != nullptr) mSessionDelegate->fbDidNotLogin(cancelled);
        return;
    }
    int64_t expiresIn = 0;
    const std::string& expires = answer["expires_in"];
    auto [end, error] = std::from_chars(expires.data(), expires.data() + expires.size(), expiresIn);
    bool usable = error == std::errc() && end == expires.data() + expires.size() && expiresIn > 0 &&
                  expiresIn < kNeverExpires;
    setSession(token->second, usable ? Now() + expiresIn : kNeverExpires);
    if (mSessionDelegate != nullptr) mSessionDelegate->fbDidLogin();
}

SocialRequestId HttpSocialClient::requestWithGraphPath(const std::string& path, SocialRequestDelegate* delegate) {
    HttpRequest request;
    request.url = mBaseUrl + path + "?" + FormEncode({{"access_token", mAccessToken}});
    return Start(std::move(request), delegate);
}

SocialRequestId HttpSocialClient::requestWithMethodName(const std::string& method, const SocialParams& params,
                                                        const std::string& httpMethod,
                                                        SocialRequestDelegate* delegate) {
    std::vector<std::pair<std::string, std::string>> fields(params.begin(), params.end());
    fields.emplace_back("access_token", mAccessToken);
    fields.emplace_back("format", "json");
    std::string url = mBaseUrl + "method/" + PercentEncode(method);
    if (httpMethod == "POST") return Start(FormPost(std::move(url), fields), delegate);
    HttpRequest request;
    request.url = url + "?" + FormEncode(fields);
    return Start(std::move(request), delegate);
}

SocialRequestId HttpSocialClient::Start(HttpRequest request, SocialRequestDelegate* delegate) {
    // The id is known only once Start returns; the completion runs later,
    // from Pump or a cancel.
    auto id = std::make_shared<HttpRequestId>(0);
    *id = mTransport.Start(request, [this, id](const HttpResult& result) { Completed(*id, result); });
    if (*id != 0) mRequests[*id] = delegate;
    return *id;
}

void HttpSocialClient::cancelRequest(SocialRequestId request) {
    if (mRequests.erase(request) == 0) return;
    mTransport.Cancel(request);
}

void HttpSocialClient::Completed(SocialRequestId id, const HttpResult& result) {
    auto found = mRequests.find(id);
    if (found == mRequests.end()) return;
    SocialRequestDelegate* delegate = found->second;
    mRequests.erase(found);
    std::variant<SocialResult, SocialError> reply = ReadSocialReply(result);
    if (delegate == nullptr) return;
    if (const SocialResult* loaded = std::get_if<SocialResult>(&reply)) delegate->requestDidLoad(id, *loaded);
    else delegate->requestDidFailWithError(id, std::get<SocialError>(reply));
}

void HttpSocialClient::logout(SocialSessionDelegate* delegate) {
    if (!mAccessToken.empty()) {
        HttpRequest request =
            FormPost(mBaseUrl + "method/auth.expireSession", {{"access_token", mAccessToken}, {"format", "json"}});
        auto id = std::make_shared<HttpRequestId>(0);
        *id = mTransport.Start(request, [this, id](const HttpResult&) { mUnanswered.erase(*id); });
        if (*id != 0) mUnanswered.insert(*id);
    }
    setSession("", 0);
    // A login under way ends here: its answer must not log the player in.
    mLoopbackLogin.reset();
    mPendingState.clear();
    mSessionDelegate = delegate;
    if (delegate != nullptr) delegate->fbDidLogout();
}

} // namespace Nuzo
