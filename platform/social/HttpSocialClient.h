#pragma once
// The social-network client over the HTTP transport: the session token and
// its expiry, the login through the system browser, graph requests (GET
// <base><path>) and REST methods (<base>method/<name>), each carrying the
// token, and the logout, which also ends the session at the server.
//
// The answers of the login page and of the feed dialog come back one of two
// ways:
// - over loopback (the program's way): the game listens on 127.0.0.1 for
//   one answer carrying the page's state (LoopbackRedirect); the login's
//   answer is a one-time code, exchanged for the token with a proof key
//   (LoopbackLogin), the feed dialog's a post id or nothing (cancelled).
//   Both are polled by pump(). A page still unanswered kLoginTimeLimit
//   after it opened, on the steady clock (a wall clock set by hand or
//   moved by a suspend neither shortens nor stretches it), ends as not
//   completed: cancelled, as a page the player closed. Once the browser
//   has answered a login, the session delegate hears reLogin: the player
//   is done with the page, and the client finishes the login by itself,
//   the code exchange bounded by its request's own time-out. A browser
//   tab that is closed sends nothing: a feed dialog still
//   unanswered when the game is active again ends as cancelled once the
//   game has kept the focus for kDialogFocusGrace (an answer that comes
//   within it counts; the focus leaving again within it, the player back
//   at the page, ends the grace and the dialog waits on); the login's own
//   rule for that moment is the service's;
// - as a launch URL ("fb<app id>://authorize#access_token=..&expires_in=..",
//   "fb<app id>://feed?post_id=..") handed to handleOpenURL, as the launch
//   URL of a device would.
// Each page gets a fresh random "state" that its answer must bring back; a
// logout ends a login under way without a report.
//
//   [X] authorise through a URL opener, answer over loopback or by launch URL
//   [X] graph GET, REST GET/POST, the server's "error" map
//   [X] logout with "auth.expireSession"
//   [X] feed dialog in the system browser, outcome over loopback or by launch URL
//   [ ] token refresh
//
// The token never reaches a log: this layer logs nothing, and every request
// it starts carries the token in its query or body only.

#include "source/online/net/HttpTransport.h"
#include "source/online/social/SocialClient.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Nuzo {

class LoopbackLogin;
class LoopbackRedirect;

class HttpSocialClient : public SocialClient {
public:
    // Shows a URL in the system browser; false when it could not.
    using UrlOpener = std::function<bool(const std::string& url)>;
    // Whether a URL the opener took has since turned out not to be shown
    // (a browser that failed after the opener returned).
    using OpenerFailedLate = std::function<bool(const std::string& url)>;
    // The date, for the session's expiry: seconds since 1970.
    using Clock = std::function<int64_t()>;
    // A clock that never goes back nor jumps, for every wait.
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    enum class LoginReturn { LaunchUrl, Loopback };
    // Time enough to type a password and confirm on a second device.
    static constexpr std::chrono::seconds kLoginTimeLimit{300};
    // How long a feed dialog still waits once the player is back in the
    // game: time enough for an answer the browser has already sent on its
    // way (the network's publishing page, then the redirect), short enough
    // that a closed page holds the screens only a moment.
    static constexpr std::chrono::milliseconds kDialogFocusGrace{3000};

    // baseUrl: the social network's address, ending in "/".
    HttpSocialClient(HttpTransport& transport, std::string baseUrl, std::string appId, UrlOpener opener,
                     Clock clock = {}, LoginReturn loginReturn = LoginReturn::LaunchUrl,
                     SteadyClock steadyClock = {});
    // Stops every request without a report.
    ~HttpSocialClient() override;
    HttpSocialClient(const HttpSocialClient&) = delete;
    HttpSocialClient& operator=(const HttpSocialClient&) = delete;

    void setSession(const std::string& accessToken, int64_t expirationDate) override;
    const std::string& accessToken() const override { return mAccessToken; }
    int64_t expirationDate() const override { return mExpirationDate; }
    bool isSessionValid() const override;

    void authorize(const std::vector<std::string>& permissions, SocialSessionDelegate* delegate) override;
    bool handleOpenURL(const std::string& url) override;
    void pump() override;

    SocialRequestId requestWithGraphPath(const std::string& path, SocialRequestDelegate* delegate) override;
    SocialRequestId requestWithMethodName(const std::string& method, const SocialParams& params,
                                          const std::string& httpMethod, SocialRequestDelegate* delegate) override;
    void cancelRequest(SocialRequestId request) override;
    void logout(SocialSessionDelegate* delegate) override;
    bool dialog(const std::string& action, const SocialDialogParams& params, SocialDialogDelegate* delegate) override;
    bool handleDidBecomeActive() override;
    void handleWillResignActive() override;

    // Asked while a login page waits: a page no browser shows ends the login
    // as one whose page could not be opened.
    void SetOpenerFailedLate(OpenerFailedLate check) { mOpenerFailedLate = std::move(check); }

    // The launch URL a login page returns to.
    std::string RedirectUri() const { return "fb" + mAppId + "://authorize"; }
    // Whether a login page waits for its answer over loopback.
    bool WaitingForLoopbackAnswer() const;
    // Whether a feed dialog waits for its answer over loopback.
    bool WaitingForLoopbackDialog() const { return mLoopbackDialog != nullptr; }
    // Requests started and not yet reported.
    size_t RequestsInFlight() const { return mRequests.size(); }

private:
    SocialRequestId Start(HttpRequest request, SocialRequestDelegate* delegate);
    void Completed(SocialRequestId id, const HttpResult& result);
    int64_t Now() const;
    std::chrono::steady_clock::time_point SteadyNow() const;
    std::string LoginPageUrl(std::vector<std::pair<std::string, std::string>> pageFields,
                             const std::vector<std::string>& permissions) const;
    void AuthorizeByLoopback(const std::vector<std::string>& permissions);
    void PumpLoopbackLogin();
    bool DialogByLoopback(const std::string& action, SocialDialogParams fields, SocialDialogDelegate* delegate);
    void PumpLoopbackDialog();
    // Tells the dialog's delegate how it ended: "post_id" when posted,
    // "error" or "error_code" when it failed, neither when cancelled.
    void FinishDialog(std::map<std::string, std::string> answer);
    // Takes a login's answer ("access_token", "expires_in" or "error") and
    // tells the session delegate.
    void FinishLogin(std::map<std::string, std::string> answer);

    HttpTransport& mTransport;
    std::string mBaseUrl;
    std::string mAppId;
    UrlOpener mOpener;
    OpenerFailedLate mOpenerFailedLate;
    std::string mLoginPageUrl; // the page the waiting loopback login opened
    Clock mClock;
    SteadyClock mSteadyClock;
    std::string mAccessToken;
    int64_t mExpirationDate = 0;
    SocialSessionDelegate* mSessionDelegate = nullptr;
    LoginReturn mLoginReturn;
    std::string mPendingState;                     // empty: no login page under way by launch URL
    std::unique_ptr<LoopbackLogin> mLoopbackLogin; // none: no login under way over loopback
    std::chrono::steady_clock::time_point mLoginDeadline;
    bool mLoginAnswered = false;                   // the browser has answered the login under way
    std::unique_ptr<LoopbackRedirect> mLoopbackDialog; // none: no dialog under way over loopback
    std::chrono::steady_clock::time_point mDialogDeadline;
    // When the grace of a game back in focus ends; none while the focus is
    // away (or no dialog waits).
    std::optional<std::chrono::steady_clock::time_point> mDialogGraceEnd;
    bool DialogCallback(const std::string& url);
    // The dialog under way: its callback and the state it must bring back.
    std::string mDialogCallback;
    std::string mDialogState;
    SocialDialogDelegate* mDialogDelegate = nullptr;
    std::map<SocialRequestId, SocialRequestDelegate*> mRequests;
    // Session ends sent at logout; nobody waits for their reply.
    std::set<HttpRequestId> mUnanswered;
};

} // namespace Nuzo
