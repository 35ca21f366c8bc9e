#pragma once
// A scripted stand-in for the player's browser: it opens the social
// network's login page or feed dialog, finds the link a player would press
// (Allow or Share, or Cancel) and follows it, and on the feed dialog's
// publishing page the link back to the game, as a player does. It speaks real HTTP (its own client, not the
// game's) and, like a browser, runs beside the game: Open returns at once and
// the visit goes on on a thread of its own.

#include <string>
#include <thread>

namespace ZrFake {

struct BrowserVisit {
    int pageStatus = 0;    // of the first page; 0 when it did not load
    std::string allowLink; // the last link followed, as the page gave it
    int answerStatus = 0;  // of the page behind it; 0 when none came
    std::string answerPage;
};

// What the player presses: Allow on a login page, Share on a feed dialog
// (and then the link back to the game), or Cancel on either.
enum class BrowserAnswer { Yes, No };

// One GET of an absolute http URL; the status (0 when no answer) and body.
int BrowserGet(const std::string& url, std::string* body = nullptr);

// The page and the link of the answer behind it, followed once.
BrowserVisit AnswerPage(const std::string& pageUrl, BrowserAnswer answer);
inline BrowserVisit AllowLogin(const std::string& pageUrl) { return AnswerPage(pageUrl, BrowserAnswer::Yes); }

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
