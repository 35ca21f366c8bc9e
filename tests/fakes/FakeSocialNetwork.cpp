// The social network's side of the local online server.
#include "tests/fakes/FakeOnlineServer.h"

#include "NetText/NetText.h"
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

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The redirect with the answer's parameters and the page's state.
std::string Callback(const std::string& redirect, const std::string& fields, const std::string& state) {
    std::string query = fields;
    if (!state.empty()) query += (query.empty() ? "" : "&") + std::string("state=") + Nuzo::PercentEncode(state);
    return redirect + (redirect.find('?') == std::string::npos ? "?" : "&") + query;
}

// The links as they stand (every value in them is percent-encoded): the
// tests' own browsers take the first link as it is.
Reply AllowPage(const std::string& callback, const std::string& cancel) {
    return HtmlPage(200, "<p>ZorORAre wants to know who you are.</p><a id=\"callback\" href=\"" + callback +
                             "\">Allow</a> <a id=\"cancel\" href=\"" + cancel + "\">Cancel</a>");
}

// "fb<digits>://": a game's launch URL (the feed dialog names the API key
// as its app_id, not the id the scheme is made of).
bool IsAnyLaunchCallback(const std::string& redirect) {
    size_t end = 2;
    while (end < redirect.size() && std::isdigit(static_cast<unsigned char>(redirect[end]))) ++end;
    return redirect.starts_with("fb") && end > 2 && redirect.compare(end, 3, "://") == 0;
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
        if (!state.empty()) callback += "&state=" + Nuzo::PercentEncode(state);
    } else if (IsLoopbackRedirect(redirect)) {
        if (request.Field("response_type") != "code" || request.Field("code_challenge_method") != "S256" ||
            request.Field("code_challenge").empty())
            return HtmlPage(400, "<p>A loopback redirect needs response_type=code and an S256 code_challenge.</p>");
        std::string code =
            mWorld.IssueLoginCode({mWorld.DefaultPlayer(), clientId, redirect, request.Field("code_challenge")});
        callback = Callback(redirect, "code=" + Nuzo::PercentEncode(code), state);
    } else {
        return HtmlPage(400, "<p>The redirect_uri is neither this application's launch URL nor 127.0.0.1.</p>");
    }
    return AllowPage(callback, Callback(redirect, "error=access_denied&error_reason=user_denied", state));
}

// The story as the dialog shows it, with Share (through the publishing
// address, which records the post) and Cancel (straight back, no post id).
Reply FakeOnlineServer::FeedDialogPage(const LoggedRequest& request) {
    const std::string redirect = request.Field("redirect_uri");
    if (request.Field("app_id").empty() || !(IsLoopbackRedirect(redirect) || IsAnyLaunchCallback(redirect)))
        return HtmlPage(400, "<p>The feed dialog needs an app_id and a redirect_uri to the game.</p>");
    size_t story = 0;
    {
        const std::lock_guard<std::mutex> lock(mFeedMutex);
        story = mFeedStories.size();
        mFeedStories.push_back({mWorld.DefaultPlayer(), request.fields, {}});
    }
    const std::string share = BaseUrl() + "/dialog/feed/publish?story=" + std::to_string(story);
    const std::string cancel = Callback(redirect, "", request.Field("state"));
    return HtmlPage(200, "<h1>" + HtmlEscaped(request.Field("name")) + "</h1><p>" +
                             HtmlEscaped(request.Field("caption")) + "</p><a id=\"share\" href=\"" +
                             HtmlEscaped(share) + "\">Share</a> <a id=\"cancel\" href=\"" + HtmlEscaped(cancel) +
                             "\">Cancel</a>");
}

Reply FakeOnlineServer::PublishFeedPost(const LoggedRequest& request) {
    const std::string storyField = request.Field("story");
    std::string callback;
    {
        const std::lock_guard<std::mutex> lock(mFeedMutex);
        const size_t story = storyField.empty() || !std::isdigit(static_cast<unsigned char>(storyField[0]))
                                 ? mFeedStories.size()
                                 : std::stoul(storyField);
        if (story >= mFeedStories.size() || !mFeedStories[story].postId.empty())
            return HtmlPage(404, "<p>No such story waits to be shared.</p>");
        FakeFeedPost& post = mFeedStories[story];
        post.postId = std::to_string(post.uid) + "_" + std::to_string(story + 1);
        callback = Callback(post.fields["redirect_uri"], "post_id=" + Nuzo::PercentEncode(post.postId),
                            post.fields["state"]);
    }
    return HtmlPage(200, "<p>Shared.</p><a id=\"callback\" href=\"" + HtmlEscaped(callback) + "\">Back to the game</a>");
}

std::vector<FakeFeedPost> FakeOnlineServer::FeedPosts() const {
    const std::lock_guard<std::mutex> lock(mFeedMutex);
    std::vector<FakeFeedPost> posts;
    for (const FakeFeedPost& story : mFeedStories)
        if (!story.postId.empty()) posts.push_back(story);
    return posts;
}

void FakeOnlineServer::InstallFeedDialog() {
    Route("/dialog/feed", [this](const LoggedRequest& request) { return FeedDialogPage(request); });
    Route("/dialog/feed/publish", [this](const LoggedRequest& request) { return PublishFeedPost(request); });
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
    InstallFeedDialog();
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
