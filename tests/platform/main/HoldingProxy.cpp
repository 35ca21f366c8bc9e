/*
 * Each request runs Serve on a worker of the loopback server, which copies the settings it needs
 * under the mutex and acts on the copies with the lock released. Refuse answers locally, Answer
 * applies a mode, and everything else goes straight to PassOn. The public setters and counters use
 * the same State under the same mutex. One condition variable wakes both the tests waiting for a
 * report count and the requests being held, so each waiter checks its own condition.
 */
#include "tests/platform/main/HoldingProxy.h"

#include "tests/platform/main/LoopbackProxy.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace ZrTest {

namespace {

constexpr const char* kGamePath = "/lmx/mobile/";

} // namespace

struct HoldingProxy::State {
    explicit State(std::string base) : upstream(std::move(base)) {}

    std::string upstream;
    // Declared before the mutex and the settings, so it is destroyed after them. The owner's
    // destructor has to stop it while they still exist, because Serve uses them on other threads.
    LoopbackProxyServer server{[this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    }};
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Reports mode = Reports::Pass;
    Reports activationMode = Reports::Pass;
    std::string refusedId;
    Refusal refusal = Refusal::ServerFault;
    std::function<void(const SeenReport&)> seen;
    int reports = 0;
    std::map<std::string, int> actions;
    // Raised to let every request held until then go.
    uint64_t releases = 0;
    bool stopping = false;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        const bool game = request.path == kGamePath;
        const std::string action = game ? request.get_param_value("action") : std::string();
        if (game) {
            std::lock_guard<std::mutex> lock(mutex);
            // Counted on arrival, before any hold or refusal. A game request without an action
            // counts under the empty name.
            ++actions[action];
        }
        if (action == "report_score") {
            SeenReport report{request.get_param_value("report_id"), request.get_param_value("coins"),
                              request.get_param_value("xp"), request.get_param_value("new_score")};
            Reports now;
            std::function<void(const SeenReport&)> tell;
            std::optional<Refusal> refused;
            {
                std::lock_guard<std::mutex> lock(mutex);
                now = mode;
                tell = seen;
                if (!refusedId.empty() && report.reportId == refusedId) refused = refusal;
            }
            // Called without the lock, so the callback may itself call SetReports or LetHeldGo
            // without a deadlock. The mode was copied above, so a change made here applies to
            // later reports and not to this one.
            if (tell) tell(report);
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Raised only after the callback has returned, so a test woken by WaitForReports
                // finds the callback done for the reports counted.
                ++reports;
            }
            changed.notify_all();
            // A refusal outranks the mode: even under Hold the refused report is answered at once.
            if (refused) {
                Refuse(*refused, response);
            } else {
                Answer(now, request, response);
            }
        } else if (action == "activate_boosts" && request.has_param("boost_ids")) {
            Reports now;
            {
                std::lock_guard<std::mutex> lock(mutex);
                now = activationMode;
            }
            Answer(now, request, response);
        } else {
            PassOn(upstream, request, response);
        }
    }

    static void Refuse(Refusal how, httplib::Response& response) {
        switch (how) {
        case Refusal::ServerFault:
            response.status = 500;
            response.set_content("internal error", "text/plain");
            return;
        case Refusal::UnreadableBody:
            response.set_content("<html>report_score: try again later", "text/html");
            return;
        case Refusal::ErrorReply:
            response.set_content(R"({"result": "error", "reason": "report cannot be credited"})", "application/json");
            return;
        }
    }

    void Answer(Reports now, const httplib::Request& request, httplib::Response& response) {
        if (now != Reports::Hold) PassOn(upstream, request, response);
        if (now == Reports::Pass) return;
        if (now == Reports::PassButCutAnswer) {
            // Keeps the servers' status and halves the bytes, rounding down: of a 9-byte body the
            // first 4 come back.
            response.set_content(response.body.substr(0, response.body.size() / 2), "application/json");
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        // The wait ends when the count differs from the value read here, so a release frees only
        // requests already waiting. With releases at 0, LetHeldGo makes it 1 and frees them; a
        // request held afterwards starts from 1 and waits for 2.
        const uint64_t heldAt = releases;
        changed.wait(lock, [&] { return stopping || releases != heldAt; });
        // Drops what PassOn filled in under PassButHoldAnswer, so nothing of the servers' answer
        // reaches the program.
        response = httplib::Response();
        response.status = 503;
    }
};

HoldingProxy::HoldingProxy(std::string upstream) : mState(std::make_unique<State>(std::move(upstream))) {}

HoldingProxy::~HoldingProxy() {
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        // Must come before Stop, which waits for the requests under way: a request still held
        // would keep it waiting forever.
        mState->stopping = true;
    }
    mState->changed.notify_all();
    mState->server.Stop();
}

bool HoldingProxy::Start() { return mState->server.Start(); }

std::string HoldingProxy::BaseUrl() const { return mState->server.BaseUrl(); }

void HoldingProxy::SetReports(Reports mode) {
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->mode = mode;
}

void HoldingProxy::SetBoostActivations(Reports mode) {
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->activationMode = mode;
}

void HoldingProxy::RefuseReport(const std::string& reportId, Refusal how) {
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->refusedId = reportId;
    mState->refusal = how;
}

void HoldingProxy::OnReport(std::function<void(const SeenReport&)> seen) {
    std::lock_guard<std::mutex> lock(mState->mutex);
    mState->seen = std::move(seen);
}

int HoldingProxy::ReportsSeen() const {
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->reports;
}

int HoldingProxy::ActionsSeen(const std::string& action) const {
    std::lock_guard<std::mutex> lock(mState->mutex);
    auto found = mState->actions.find(action);
    return found == mState->actions.end() ? 0 : found->second;
}

bool HoldingProxy::WaitForReports(int count, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mState->mutex);
    return mState->changed.wait_for(lock, limit, [&] { return mState->reports >= count; });
}

void HoldingProxy::LetHeldGo() {
    {
        std::lock_guard<std::mutex> lock(mState->mutex);
        ++mState->releases;
    }
    mState->changed.notify_all();
}

std::string HttpGetBody(const std::string& url) {
    // Skips the scheme's own slashes: with "://" at 4 the search starts at 7. When no slash
    // follows, the whole URL names the server and the path becomes "/".
    const size_t pathStart = url.find('/', url.find("://") + 3);
    httplib::Client client(url.substr(0, pathStart));
    httplib::Result result = client.Get(pathStart == std::string::npos ? "/" : url.substr(pathStart));
    return result && result->status == 200 ? result->body : std::string();
}

} // namespace ZrTest
