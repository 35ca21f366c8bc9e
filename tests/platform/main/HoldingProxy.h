#pragma once
// A loopback HTTP proxy in front of the local servers, for tests that put
// the real program between them: the program takes the proxy for its
// servers; every request passes on and its answer comes back, except the
// game's score reports and the activations of a game's boosts, which the
// proxy can hold (never passed on, never answered), pass on while holding
// their answer from the program, or pass on and cut their answer short (as a
// connection lost mid-body). Held requests are let go (answered with 503)
// when told, or when the proxy stops. It can also refuse the score report of
// one id, as a server that cannot take it: never passed on, answered with a
// fault, a body that is no reply, or the server's error reply. The proxy
// listens on 127.0.0.1 only.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ZrTest {

// What the proxy saw of one score report.
struct SeenReport {
    std::string reportId;
    std::string coins;
    std::string xp;
    std::string newScore;
};

class HoldingProxy {
public:
    enum class Reports {
        Pass,                // passed on and answered, as any request
        Hold,                // neither passed on nor answered
        PassButHoldAnswer,   // passed on (the server takes it), the answer held
        PassButCutAnswer,    // passed on (the server takes it), half its answer's body back
    };

    // How the report of the refused id is answered.
    enum class Refusal {
        ServerFault,      // status 500
        UnreadableBody,   // status 200, a body that is no JSON object
        ErrorReply,       // status 200, {"result": "error", "reason": ...}
    };

    // upstream: the servers' base URL ("http://127.0.0.1:<port>").
    explicit HoldingProxy(std::string upstream);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy&) = delete;
    HoldingProxy& operator=(const HoldingProxy&) = delete;

    bool Start();
    std::string BaseUrl() const;

    void SetReports(Reports mode);
    // The same for the boost activations that name boosts (a game's; those
    // of a refresh name none and always pass).
    void SetBoostActivations(Reports mode);
    // The score report under this id is refused, in that form, every time it
    // arrives, until another id is named (an empty id refuses none).
    void RefuseReport(const std::string& reportId, Refusal how);
    // Called on the proxy's thread with every score report as it arrives,
    // before it is passed on or held.
    void OnReport(std::function<void(const SeenReport&)> seen);
    // The score reports that have arrived since the proxy started.
    int ReportsSeen() const;
    // The game-server requests of the action that have arrived.
    int ActionsSeen(const std::string& action) const;
    // Blocks until `count` reports have arrived or the time has passed.
    bool WaitForReports(int count, std::chrono::milliseconds limit) const;
    // Answers every held request with 503 (its program may be gone).
    void LetHeldGo();

private:
    struct State;
    std::unique_ptr<State> mState;
};

// The body of a GET of the URL (empty when it fails).
std::string HttpGetBody(const std::string& url);

} // namespace ZrTest
