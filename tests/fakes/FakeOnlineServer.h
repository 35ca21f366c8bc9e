#pragma once
// The local game server and social network on one loopback port, over one
// FakeOnlineWorld. Tests script replies by route key: "action=<name>" for a
// game-server action, the path for everything else ("/me",
// "/method/fql.query", "/dialog/oauth"). The developer program serves the
// same with a persistent state file.
//
// Game server (the base URL's path "/lmx/mobile/"): every action needs a
// token the social network issued, else {"result":"error","reason":"invalid
// session key"}. Social network: "/dialog/oauth" (an approval page whose
// Allow link is the callback: the game's launch URL "fb<client id>://..."
// with the token, or its loopback address "http://127.0.0.1:<port>/..."
// with a one-time code; any other redirect is refused),
// "/oauth/access_token" (a code and its proof key's verifier for a token),
// "/me", "/method/users.getLoggedInUser", "/method/fql.query",
// "/method/auth.expireSession", "/pictures/<uid>", and the feed dialog
// "/dialog/feed" (a page with the story and its Share and Cancel links; Share
// goes through "/dialog/feed/publish", which records the post and links back
// to the redirect with its post id).
// The maker's pages: "/support" and "/store" (what a developer build's
// support and store addresses name).

#include "tests/fakes/FakeHttpServer.h"
#include "tests/fakes/FakeOnlineWorld.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace ZrFake {

// A story the feed dialog showed: its fields as the game sent them, and the
// post id once the player shared it (empty while only shown).
struct FakeFeedPost {
    uint64_t uid = 0;
    std::map<std::string, std::string> fields;
    std::string postId;
};

class FakeOnlineServer : public FakeHttpServer {
public:
    static constexpr const char* kGamePath = "/lmx/mobile/";
    static constexpr const char* kSupportPath = "/support";
    static constexpr const char* kStorePath = "/store";

    // The secret of the score checksum, shared with the client's build.
    explicit FakeOnlineServer(std::string checksumSecret);

    FakeOnlineWorld& World() { return mWorld; }
    std::string GameServerUrl() const { return BaseUrl() + kGamePath; }
    // The game-server requests, in order, by action name.
    std::vector<std::string> ActionsReceived() const;
    // The next answer to the action comes this late, after the server has
    // done what the request asks (a score report: credited). Only the score
    // report heeds it.
    void AnswerLate(const std::string& action, std::chrono::milliseconds delay);
    // The same, held until the test calls ReleaseHeldReplies (or the server
    // stops) instead of a span of time.
    void HoldAnswer(const std::string& action);
    // The stories the player shared through the feed dialog, in order.
    std::vector<FakeFeedPost> FeedPosts() const;

protected:
    std::string RouteKey(const LoggedRequest& request) const override;

private:
    void InstallGameServer();
    void InstallSocialNetwork();
    void InstallMakerPages();
    Reply LoginPage(const LoggedRequest& request);
    Reply ExchangeLoginCode(const LoggedRequest& request);
    void InstallFeedDialog();
    Reply FeedDialogPage(const LoggedRequest& request);
    Reply PublishFeedPost(const LoggedRequest& request);
    Reply GameAction(const LoggedRequest& request);
    Reply ValidateReceipt(uint64_t player, const std::string& receiptField);
    Reply AnsweredAsTold(const std::string& action, Reply reply);

    std::string mChecksumSecret;
    FakeOnlineWorld mWorld;
    std::atomic<int> mSharesCreated{0};
    std::mutex mLateMutex;
    struct LateAnswer {
        std::chrono::milliseconds delay{0};
        bool held = false;
    };
    std::map<std::string, std::deque<LateAnswer>> mLateAnswers;
    mutable std::mutex mFeedMutex;
    std::vector<FakeFeedPost> mFeedStories;   // every story shown; shared ones carry a post id
};

} // namespace ZrFake
