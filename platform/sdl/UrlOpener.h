#pragma once
// Opens a URL with the desktop's opener. Only http and https URLs are
// handed on, as one argument of the opener program, started directly
// (never through a shell), so nothing in the URL can run a command.
//
// The opener is waited for a moment only: where no desktop environment runs
// it runs the browser itself and returns only when the browser closes, and
// the game must go on meanwhile (a login page answers the running game over
// loopback). An opener still running then counts as showing the page; its
// end is collected later, and one that fails then (exits with a status other
// than 0, or is killed) is remembered, so the caller still hears that the
// page was not shown.

#include <chrono>
#include <string>
#include <vector>

namespace Nuzo {

class UrlOpener {
public:
    // How long Open waits for the opener to say whether it failed.
    static constexpr std::chrono::milliseconds kOpenerWait{1000};

    // The program is looked up in PATH; "xdg-open" on a desktop. A caller
    // that knows its opener ends (a test's) may wait longer for its word.
    explicit UrlOpener(std::string program = "xdg-open", std::chrono::milliseconds wait = kOpenerWait)
        : mProgram(std::move(program)), mWait(wait) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;
    UrlOpener(UrlOpener&&) = default;

    // Whether the text is an http or https URL with a host and no control
    // characters or spaces.
    static bool IsWebUrl(const std::string& url);

    // Starts the opener with the URL; true when it exited with status 0 or
    // is still running after the wait. False at once for any other URL.
    bool Open(const std::string& url);

    // Whether the opener given this URL, counted as showing it, has failed
    // since; told once.
    bool FailedLate(const std::string& url);

private:
    struct Running {
        int process;
        std::string url;
    };
    void CollectEnded();

    std::string mProgram;
    std::chrono::milliseconds mWait;
    std::vector<Running> mRunning;   // openers started and not yet seen to end
    std::vector<std::string> mFailed; // URLs whose openers failed after the wait
};

} // namespace Nuzo
