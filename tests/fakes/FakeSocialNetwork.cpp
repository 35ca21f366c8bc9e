// The social network's side of the local online server.
#include "tests/fakes/FakeOnlineServer.h"

#include "NetText/NetText.h"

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

} // namespace

void FakeOnlineServer::InstallSocialNetwork() {
    Route("/dialog/oauth", [this](const LoggedRequest& request) {
        std::string token = mWorld.IssueToken(mWorld.DefaultPlayer());
        std::string callback = request.Field("redirect_uri") + "#access_token=" + Nuzo::PercentEncode(token) +
                               "&expires_in=86400";
        if (!request.Field("state").empty()) callback += "&state=" + Nuzo::PercentEncode(request.Field("state"));
        Reply page = TextReply(200, "<html><body><p>ZorORAre wants to know who you are.</p>"
                                    "<a id=\"callback\" href=\"" + callback + "\">Allow</a></body></html>");
        page.contentType = "text/html";
        return page;
    });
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
