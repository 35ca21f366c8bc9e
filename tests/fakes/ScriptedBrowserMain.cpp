// The scripted browser as a program, for runs that hand a page to a browser
// program (the window's URL opener): opens the page given as its last
// argument, presses the answer and prints what the game answered. --answer
// yes presses Allow on a login page, Share on a feed dialog (the default);
// no presses Cancel on either; none presses nothing, as a player who closes
// the page.
//
//   zororare-scripted-browser [--take-focus] [--wait-for FILE]
//                             [--answer yes|no|none] [--focus-back-after S] URL
//
// --take-focus behaves as a desktop browser does: the program leaves its
// caller at once (as xdg-open returns once the browser runs), maps a window
// of its own and gives it the X input focus, so the game's window becomes
// inactive. --wait-for holds the answer until FILE exists (a test makes it
// once the game has seen the focus go). --focus-back-after gives the focus
// back to the window that had it, S seconds after the answer (or after
// FILE, when there is no answer).
#include "tests/fakes/ScriptedBrowser.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage =
    "usage: zororare-scripted-browser [--take-focus] [--wait-for FILE] [--answer yes|no|none]\n"
    "                                 [--focus-back-after SECONDS] URL\n";
constexpr const char* kGameWindowName = "ZorORAre";
constexpr auto kLongestWait = std::chrono::seconds(120);

struct Options {
    bool takeFocus = false;
    std::string waitFor;
    std::string answer = "yes";
    int focusBackAfter = -1;
    std::string url;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--take-focus") options.takeFocus = true;
        else if (arg == "--wait-for" && valued) options.waitFor = argv[++i];
        else if (arg == "--answer" && valued) options.answer = argv[++i];
        else if (arg == "--focus-back-after" && valued) options.focusBackAfter = std::atoi(argv[++i]);
        else if (i == argc - 1 && !arg.starts_with("--")) options.url = arg;
        else return false;
    }
    return !options.url.empty() && (options.answer == "yes" || options.answer == "no" || options.answer == "none");
}

// The top-level window named like the game's, searched below `window`.
Window FindNamed(Display* display, Window window, const char* name) {
    char* title = nullptr;
    if (XFetchName(display, window, &title) != 0 && title != nullptr) {
        const bool found = std::strcmp(title, name) == 0;
        XFree(title);
        if (found) return window;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) found = FindNamed(display, children[i], name);
    if (children != nullptr) XFree(children);
    return found;
}

// A window of the browser's own, mapped and holding the input focus; the
// window that had the focus before (the game's, found by its name when the
// focus followed the pointer).
class FocusTaker {
public:
    bool Take() {
        mDisplay = XOpenDisplay(nullptr);
        if (mDisplay == nullptr) return false;
        int revert = 0;
        XGetInputFocus(mDisplay, &mPrevious, &revert);
        if (mPrevious == None || mPrevious == PointerRoot)
            mPrevious = FindNamed(mDisplay, DefaultRootWindow(mDisplay), kGameWindowName);
        mOwn = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 200, 100, 0, 0, 0);
        XStoreName(mDisplay, mOwn, "Browser");
        XSelectInput(mDisplay, mOwn, StructureNotifyMask);
        XMapRaised(mDisplay, mOwn);
        for (XEvent event; XNextEvent(mDisplay, &event) == 0;)
            if (event.type == MapNotify) break;
        XSetInputFocus(mDisplay, mOwn, RevertToParent, CurrentTime);
        XSync(mDisplay, False);
        return true;
    }
    void GiveBack() {
        if (mDisplay == nullptr) return;
        if (mPrevious != 0) XSetInputFocus(mDisplay, mPrevious, RevertToParent, CurrentTime);
        XSync(mDisplay, False);
    }
    ~FocusTaker() {
        if (mDisplay != nullptr) XCloseDisplay(mDisplay);
    }

private:
    Display* mDisplay = nullptr;
    Window mOwn = 0;
    Window mPrevious = 0;
};

bool WaitForFile(const std::string& path) {
    const auto end = std::chrono::steady_clock::now() + kLongestWait;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A desktop browser runs on after the opener has returned.
    if (options.takeFocus) {
        const pid_t browser = fork();
        if (browser < 0) return 1;
        if (browser > 0) return 0;
    }
    FocusTaker focus;
    if (options.takeFocus && !focus.Take()) {
        std::fprintf(stderr, "zororare-scripted-browser: no X display to take the focus on\n");
        return 1;
    }
    if (!options.waitFor.empty() && !WaitForFile(options.waitFor)) return 1;
    int status = 0;
    if (options.answer != "none") {
        const ZrFake::BrowserVisit visit = ZrFake::AnswerPage(
            options.url, options.answer == "yes" ? ZrFake::BrowserAnswer::Yes : ZrFake::BrowserAnswer::No);
        std::printf("zororare-scripted-browser: page %d, answer %d: %s\n", visit.pageStatus, visit.answerStatus,
                    visit.answerPage.c_str());
        status = visit.answerStatus == 200 ? 0 : 1;
    }
    if (options.focusBackAfter >= 0) {
        std::this_thread::sleep_for(std::chrono::seconds(options.focusBackAfter));
        focus.GiveBack();
    }
    return status;
}
