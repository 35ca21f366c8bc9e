#pragma once
// One login through the system browser that comes back to the running game
// over loopback, the usual form for a program on a desktop: the game listens
// on 127.0.0.1 at a port the system picks, names that address as the login
// page's redirect, and takes exactly one answer carrying this attempt's
// state. The answer holds a one-time code, not the token, which is then
// exchanged for the session token with the proof key only this attempt
// holds: a copy of the redirect in the browser's history, or another local
// program that sees it, cannot use the code.
//
// Everything runs on the thread that polls it; nothing blocks.

#include "platform/social/LoopbackRedirect.h"
#include "source/online/net/HttpTransport.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

class LoopbackLogin {
public:
    // The login's end in the words of a login callback: "access_token" and
    // "expires_in", or "error" (with "error_reason" when the player said no).
    using Answer = std::map<std::string, std::string>;

    // baseUrl: the social network's address, ending in "/".
    LoopbackLogin(HttpTransport& transport, std::string baseUrl, std::string appId);
    // Stops listening and drops a code exchange under way, reporting nothing.
    ~LoopbackLogin();
    LoopbackLogin(const LoopbackLogin&) = delete;
    LoopbackLogin& operator=(const LoopbackLogin&) = delete;

    // Starts listening; false when no loopback port could be opened.
    bool Open();
    // "http://127.0.0.1:<port>/authorize" once open.
    std::string RedirectUri() const;
    // The login page's parameters for this attempt: the redirect, the code
    // response, the state and the proof key's challenge.
    std::vector<std::pair<std::string, std::string>> PageParameters() const;

    // Takes the browser's answer when it has come and follows the code
    // exchange; the login's end once it is known, on one poll only.
    std::optional<Answer> Poll();

    bool WaitingForBrowser() const { return mRedirect.Listening(); }
    // The browser has answered and the code is being exchanged.
    bool Exchanging() const { return mExchange != 0; }

private:
    void TakeAnswer(LoopbackRedirect::Parameters parameters);
    void ExchangeCode(const std::string& code);
    void Exchanged(const HttpResult& result);

    HttpTransport& mTransport;
    std::string mBaseUrl;
    std::string mAppId;
    std::string mVerifier;
    LoopbackRedirect mRedirect{"/authorize"};
    HttpRequestId mExchange = 0;
    std::optional<Answer> mAnswer;
};

} // namespace Nuzo
