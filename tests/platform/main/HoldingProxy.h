#pragma once
// A loopback HTTP proxy in front of the local servers, for tests that put
// the real program between them: the program takes the proxy for its
// servers; every request passes on and its answer comes back, except the
// game's score reports and the activations of a game's boosts, which the
// proxy can hold (never passed on, never answered), pass on while holding
// their answer from the program, or pass on and cut their answer short (as a
// connection lost mid-body). Held requests are let go (answered with 503)
// when told, or when the proxy stops. The proxy listens on 127.0.0.1 only.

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
