#pragma once
// What the online service needs of the social-network client: a session
// token with its expiry and a validity test, an authorisation that ends in
// exactly one login outcome, graph and REST requests that end in a result or
// an error, the login callback handed over as a launch URL, and a logout
// that reports back. A platform layer implements it (platform/social).
//
// Every callback arrives on the thread that pumps the HTTP transport.

#include "source/online/json/JsonRead.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

// The receiver of the login outcomes.
class SocialSessionDelegate {
public:
    virtual ~SocialSessionDelegate() = default;
    virtual void fbDidLogin() = 0;
    virtual void fbDidNotLogin(bool cancelled) = 0;
    virtual void fbDidLogout() = 0;
    // The client took a login over by itself.
    virtual void reLogin() {}
};

// A request's reply: a JSON object or array, else the reply bytes as they
// came (a REST method may answer with a bare value such as a user id).
struct SocialResult {
    std::optional<Json> json;
    std::string raw;
};

// A request's failure. The server's "error" map, when it sent one, gives
// the type (such as "OAuthException") and the message.
struct SocialError {
    std::string description;
    int code = 0;   // HTTP status, or 0 when no reply came
    std::string type;
    std::string message;
};

using SocialRequestId = uint64_t;

class SocialRequestDelegate {
public:
    virtual ~SocialRequestDelegate() = default;
    virtual void requestDidLoad(SocialRequestId request, const SocialResult& result) = 0;
    virtual void requestDidFailWithError(SocialRequestId request, const SocialError& error) = 0;
};

using SocialParams = std::map<std::string, std::string>;

// The outcome of a dialog the client showed (the feed dialog).
class SocialDialogDelegate {
public:
    virtual ~SocialDialogDelegate() = default;
    virtual void dialogDidSucceed() = 0;
    virtual void dialogDidCancel() = 0;
    virtual void dialogDidFailWithError(const SocialError& error) = 0;
};

using SocialDialogParams = std::vector<std::pair<std::string, std::string>>;

class SocialClient {
public:
    virtual ~SocialClient() = default;

    virtual void setSession(const std::string& accessToken, int64_t expirationDate) = 0;
    virtual const std::string& accessToken() const = 0;
    virtual int64_t expirationDate() const = 0;   // seconds since 1970, 0 when none
    // A token whose expiry lies in the future.
    virtual bool isSessionValid() const = 0;

    // Shows the social network's login page; the outcome reaches the
    // delegate later (often through handleOpenURL), or at once when the
    // page cannot be shown.
    virtual void authorize(const std::vector<std::string>& permissions, SocialSessionDelegate* delegate) = 0;
    // Takes the login callback URL; false for any other URL. A callback
    // that answers no login of ours changes nothing: a link made elsewhere
    // must not log the player into someone else's account.
    virtual bool handleOpenURL(const std::string& url) = 0;
    // Moves a login page's answer on where it comes back by other ways than
    // a launch URL; called with every pump of the HTTP transport.
    virtual void pump() {}

    // The request's id, or 0 when it could not start (it reports nothing).
    virtual SocialRequestId requestWithGraphPath(const std::string& path, SocialRequestDelegate* delegate) = 0;
    virtual SocialRequestId requestWithMethodName(const std::string& method, const SocialParams& params,
                                                  const std::string& httpMethod, SocialRequestDelegate* delegate) = 0;
    // Stops the request without a report.
    virtual void cancelRequest(SocialRequestId request) = 0;
    // Shows the named dialog ("feed") with its parameters in order; the
    // delegate hears its outcome later. False when it could not be shown.
    virtual bool dialog(const std::string& /*action*/, const SocialDialogParams& /*params*/,
                        SocialDialogDelegate* /*delegate*/) {
        return false;
    }
    // The game is active again after another program had the focus. A
    // dialog whose page that program shows and that has not answered ends
    // shortly, as cancelled, if the game keeps the focus: the player came
    // back without answering, and a closed page never will. True when such
    // a dialog was waiting.
    virtual bool handleDidBecomeActive() { return false; }
    // The game is about to lose the focus: a dialog that handleDidBecomeActive
    // was to end shortly waits on, since the player may be back at its page.
    virtual void handleWillResignActive() {}

    // Drops the session and reports fbDidLogout before returning. A login
    // under way ends with it and reports nothing more: an answer that comes
    // back later must not log the player in again.
    virtual void logout(SocialSessionDelegate* delegate) = 0;
};

// Where the session is kept between runs: the preference values
// "accessToken" and "expirationDate", in a file only the user can read.
class SessionPreferences {
public:
    virtual ~SessionPreferences() = default;
    virtual std::optional<std::string> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    // Writes what was changed; false when the file could not be written.
    virtual bool Synchronize() = 0;
};

} // namespace Nuzo
