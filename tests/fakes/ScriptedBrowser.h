#pragma once
// A scripted stand-in for the player's browser: it opens the social
// network's login page, finds the Allow link and follows it, as a player who
// allows the login does. It speaks real HTTP (its own client, not the
// game's) and, like a browser, runs beside the game: Open returns at once and
// the visit goes on on a thread of its own.

#include <string>
#include <thread>

namespace ZrFake {

struct BrowserVisit {
    int pageStatus = 0;    // of the login page; 0 when it did not load
    std::string allowLink; // the Allow link's address, as the page gave it
    int answerStatus = 0;  // of the page behind Allow; 0 when none came
    std::string answerPage;
};

// One GET of an absolute http URL; the status (0 when no answer) and body.
int BrowserGet(const std::string& url, std::string* body = nullptr);

// The page and the Allow link behind it, followed once.
BrowserVisit AllowLogin(const std::string& pageUrl);

class ScriptedBrowser {
public:
    ScriptedBrowser() = default;
    ~ScriptedBrowser() { Wait(); }
    ScriptedBrowser(const ScriptedBrowser&) = delete;
    ScriptedBrowser& operator=(const ScriptedBrowser&) = delete;

    // Starts allowing the login page (after the visit before has ended).
    void Open(const std::string& pageUrl);
    // Waits for the visit; what it saw.
    const BrowserVisit& Wait();
    int Visits() const { return mVisits; }

private:
    std::thread mThread;
    BrowserVisit mVisit;
    int mVisits = 0;
};

} // namespace ZrFake
