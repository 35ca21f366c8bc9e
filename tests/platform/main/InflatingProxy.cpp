/*
 * Serve sorts requests into three kinds: pictures and, when asked for, the product list are
 * answered here without the servers, while the rest goes through PassOn first. Two of the
 * passed-on answers, the friends query and the leaderboard, are then parsed, extended and written
 * back. The friends added to the first carry ids and picture addresses that lead the program to
 * ask for the matching scores and pictures here. The inflation settings never change after
 * construction, so the workers read them without a lock; the mutex guards only the flags that hold
 * pictures.
 */
#include "tests/platform/main/InflatingProxy.h"

#include "tests/platform/main/LoopbackProxy.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

namespace ZrTest {

namespace {

using nlohmann::json;

constexpr const char* kGameServerPath = "/lmx/mobile/";
constexpr const char* kPicturePath = "/inflated/picture/";

// The added friends' weekly scores: all different, some above the
// player's, some below.
int WeeklyScoreOf(unsigned long long uid) { return static_cast<int>((uid - InflatingProxy::kFirstFriend) * 997 % 400000); }

// The ids are consecutive and the upper end is excluded: with 3 friends, 5000000 to 5000002 match,
// and with 0 none do.
bool IsAddedFriend(unsigned long long uid, int friends) {
    return uid >= InflatingProxy::kFirstFriend && uid < InflatingProxy::kFirstFriend + static_cast<unsigned>(friends);
}

} // namespace

struct InflatingProxy::State {
    // The product list is built from the inflation member, since the parameter has been moved from
    // by then. This relies on inflation being declared before products.
    State(std::string base, Inflation how)
        : upstream(std::move(base)), inflation(std::move(how)), products(ProductsReply(inflation.products)),
          picturesHeld(inflation.holdPictures) {}

    std::string upstream;
    const Inflation inflation;
    const std::string products; // made once: a test's build may be slow at it
    LoopbackProxyServer server{[this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    }};
    std::atomic<int> picturesServed{0};
    std::mutex mutex;
    std::condition_variable released;
    bool picturesHeld;
    bool stopping = false;

    std::string Base() const { return server.BaseUrl(); }

    // The social network's friends who play, and the added ones after them.
    void AddFriends(httplib::Response& response) const {
        // Parsing without exceptions gives a discarded value for bad JSON, which is no array, so
        // such an answer goes back as it came.
        json records = json::parse(response.body, nullptr, false);
        if (!records.is_array()) return;
        for (int i = 0; i < inflation.friends; ++i) {
            const unsigned long long uid = kFirstFriend + static_cast<unsigned>(i);
            // For i = 2 this is uid 5000002, named "Friend 2". The picture address points at this
            // proxy, so the server must be started before it is built.
            records.push_back({{"uid", uid}, {"name", "Friend " + std::to_string(i)}, {"first_name", "Friend"},
                               {"last_name", std::to_string(i)}, {"sex", "female"},
                               {"pic_square", Base() + kPicturePath + std::to_string(uid)}});
        }
        response.set_content(records.dump(), "application/json");
    }

    // The weekly scores of the added friends the game asks about.
    void AddScores(const httplib::Request& request, httplib::Response& response) const {
        json reply = json::parse(response.body, nullptr, false);
        // Looking up a missing "leaderboard" inserts null into the parsed copy only; the response
        // itself stays untouched on this return.
        if (!reply.is_object() || !reply["leaderboard"].is_array()) return;
        std::stringstream friends(request.get_param_value("friends"));
        for (std::string id; std::getline(friends, id, ',');) {
            const unsigned long long uid = std::stoull(id);
            // Ids of the servers' own friends are skipped, as their scores are already the
            // servers' concern. Added friend 5000003 gets 3 * 997 = 2991.
            if (IsAddedFriend(uid, inflation.friends))
                reply["leaderboard"].push_back({{"user_id", uid}, {"player_score", WeeklyScoreOf(uid)}});
        }
        response.set_content(reply.dump(), "application/json");
    }

    static std::string ProductsReply(int count) {
        std::string coins;
        // The comma goes before each item but the first: a count of 2 gives
        // {"sku":100},{"sku":101}.
        for (int i = 0; i < count; ++i) coins += (i == 0 ? "{\"sku\":" : ",{\"sku\":") + std::to_string(100 + i) + "}";
        return "{\"result\":\"success\",\"products\":[{\"coins\":[" + coins + "]}]}";
    }

    void ServePicture(httplib::Response& response) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            released.wait(lock, [&] { return !picturesHeld || stopping; });
        }
        // Counted once the hold is over, so pictures still waiting are not included.
        ++picturesServed;
        response.set_content(inflation.picture, "image/png");
    }

    void Serve(const httplib::Request& request, httplib::Response& response) {
        if (request.path.starts_with(kPicturePath)) {
            ServePicture(response);
            return;
        }
        const std::string action = request.path == kGameServerPath ? request.get_param_value("action") : "";
        if (action == "get_products" && inflation.products > 0) {
            response.set_content(products, "application/json");
            return;
        }
        PassOn(upstream, request, response);
        // Only a successful answer is extended; an error, or the 502 of unreachable servers, goes
        // back as it is.
        if (response.status != 200) return;
        if (request.path == "/method/fql.query") AddFriends(response);
        if (action == "get_leaderboard") AddScores(request, response);
    }
};

InflatingProxy::InflatingProxy(std::string upstream, Inflation inflation)
    : mState(std::make_unique<State>(std::move(upstream), std::move(inflation))) {}

InflatingProxy::~InflatingProxy() {
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // Wakes the held pictures, which are then served, so that Stop can finish waiting for
        // their workers.
        mState->stopping = true;
    }
    mState->released.notify_all();
    mState->server.Stop();
}

bool InflatingProxy::Start() { return mState->server.Start(); }

std::string InflatingProxy::BaseUrl() const { return mState->Base(); }

int InflatingProxy::PicturesServed() const { return mState->picturesServed; }

void InflatingProxy::LetPicturesGo() {
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        mState->picturesHeld = false;
    }
    mState->released.notify_all();
}

} // namespace ZrTest
