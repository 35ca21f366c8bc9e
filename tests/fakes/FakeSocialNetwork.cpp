// The social network's side of the local online server.
#include "tests/fakes/FakeOnlineServer.h"

#include "platform/net/NetText.h"
#include "platform/social/LoginProof.h"

#include <cctype>

namespace ZrFake {

namespace {

using nlohmann::json;

Reply OAuthError(const std::string& message) {
    return JsonReply(400, json{{"error", {{"type", "OAuthException"}, {"message", message}}}}.dump());
}

// Picture addresses are absolute, as the social network gives them.
json Record(const FakePlayer& player, const std::string& baseUrl) {
    return {{"uid", player.uid}, {"name", player.name}, {"first_name", player.firstName},
            {"last_name", player.lastName}, {"sex", player.sex},
            {"pic_square", baseUrl + "/pictures/" + std::to_string(player.uid)}};
}

// A 1 x 1 PNG, the picture of every player.
const std::string kPicture = std::string(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x38\xe0\xa0\x00"
    "\x00\x02\xe4\x01\x21\x81\x25\xc8\xc8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

Reply HtmlPage(int status, const std::string& body) {
    Reply page = TextReply(status, "<html><body>" + body + "</body></html>");
    page.contentType = "text/html";
    return page;
}

// "fb<client id>://...": the launch URL of the game on a device.
bool IsLaunchCallback(const std::string& redirect, const std::string& clientId) {
    return !clientId.empty() && redirect.starts_with("fb" + clientId + "://");
}

// "http://127.0.0.1:<port>" and a path without query or fragment: the game
// listening on this machine. Any other host, even one that names this
// machine some other way, is refused.
bool IsLoopbackRedirect(const std::string& redirect) {
    const std::string prefix = "http://127.0.0.1:";
    if (!redirect.starts_with(prefix)) return false;
    size_t end = prefix.size();
    while (end < redirect.size() && end - prefix.size() < 5 && std::isdigit(static_cast<unsigned char>(redirect[end])))
        ++end;
    const std::string port = redirect.substr(prefix.size(), end - prefix.size());
    if (port.empty() || std::stoi(port) == 0 || std::stoi(port) > 65535) return false;
    if (end == redirect.size()) return true;
    return redirect[end] == '/' && redirect.find_first_of("?#", end) == std::string::npos;
}

Reply AllowPage(const std::string& callback) {
    return HtmlPage(200,
                    "<p>ZorORAre wants to know who you are.</p><a id=\"callback\" href=\"" + callback + "\">Allow</a>");
}

} // namespace

// A launch URL gets the token itself in its fragment, as a device's login
// dialog returns it. A loopback address gets a one-time code in its query
// (a browser never sends the fragment to a server), and only with a proof
// key: the token is then given to whoever shows the key's verifier.
Reply FakeOnlineServer::LoginPage(const LoggedRequest& request) {
    const std::string redirect = request.Field("redirect_uri");
    const std::string clientId = request.Field("client_id");
    const std::string state = request.Field("state");
    std::string callback;
    if (IsLaunchCallback(redirect, clientId)) {
        std::string token = mWorld.IssueToken(mWorld.DefaultPlayer());
        callback = redirect + "#access_token=" + Nuzo::PercentEncode(token) + "&expires_in=86400";
    } else if (IsLoopbackRedirect(redirect)) {
        if (request.Field("response_type") != "code" || request.Field("code_challenge_method") != "S256" ||
            request.Field("code_challenge").empty())
            return HtmlPage(400, "<p>A loopback redirect needs response_type=code and an S256 code_challenge.</p>");
        std::string code =
            mWorld.IssueLoginCode({mWorld.DefaultPlayer(), clientId, redirect, request.Field("code_challenge")});
        callback = redirect + "?code=" + Nuzo::PercentEncode(code);
    } else {
        return HtmlPage(400, "<p>The redirect_uri is neither this application's launch URL nor 127.0.0.1.</p>");
    }
    if (!state.empty()) callback += "&state=" + Nuzo::PercentEncode(state);
    return AllowPage(callback);
}

Reply FakeOnlineServer::ExchangeLoginCode(const LoggedRequest& request) {
    std::optional<FakeLoginCode> login = mWorld.TakeLoginCode(request.Field("code"));
    if (!login || request.method != "POST" || request.Field("grant_type") != "authorization_code" ||
        request.Field("client_id") != login->clientId || request.Field("redirect_uri") != login->redirectUri ||
        Nuzo::CodeChallenge(request.Field("code_verifier")) != login->challenge)
        return OAuthError("Invalid verification code format.");
    const std::string token = mWorld.IssueToken(login->uid);
    return JsonReply(200, json{{"access_token", token}, {"token_type", "bearer"}, {"expires_in", 86400}}.dump());
}

void FakeOnlineServer::InstallSocialNetwork() {
    Route("/dialog/oauth", [this](const LoggedRequest& request) { return LoginPage(request); });
    Route("/oauth/access_token", [this](const LoggedRequest& request) { return ExchangeLoginCode(request); });
    Route("/me", [this](const LoggedRequest& request) {
        std::optional<uint64_t> uid = mWorld.PlayerOfToken(request.Field("access_token"));
        if (!uid) return OAuthError("Invalid OAuth access token.");
        std::optional<FakePlayer> player = mWorld.Player(*uid);
        return JsonReply(200, json{{"id", std::to_string(*uid)}, {"name", player ? player->name : ""}}.dump());
    });
    Route("/method/users.getLoggedInUser", [this](const LoggedRequest& request) {
        std::optional<uint64_t> uid = mWorld.PlayerOfToken(request.Field("access_token"));
        if (!uid) return OAuthError("Invalid OAuth access token.");
        return TextReply(200, std::to_string(*uid));
    });
    Route("/method/fql.query", [this](const LoggedRequest& request) {
        std::optional<uint64_t> uid = mWorld.PlayerOfToken(request.Field("access_token"));
        if (!uid) return OAuthError("Invalid OAuth access token.");
        json records = json::array();
        for (const FakePlayer& player : mWorld.FriendsWhoPlay(*uid)) records.push_back(Record(player, BaseUrl()));
        return JsonReply(200, records.dump());
    });
    Route("/method/auth.expireSession", [this](const LoggedRequest& request) {
        mWorld.RevokeToken(request.Field("access_token"));
        return JsonReply(200, "true");
    });
    for (uint64_t uid : {1001, 1002, 1003, 1004}) {
        Route("/pictures/" + std::to_string(uid), [](const LoggedRequest&) {
            Reply picture = TextReply(200, kPicture);
            picture.contentType = "image/png";
            return picture;
        });
    }
}

} // namespace ZrFake
