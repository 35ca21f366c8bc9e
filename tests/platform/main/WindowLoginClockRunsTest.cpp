// The real program's login in a window on an X server of the test's own,
// against the local servers, its wall clock moved by libfaketime while the
// login page waits in the browser, the monotonic clock left real, as a
// suspend or a clock set by hand moves them: set an hour ahead or an hour
// back, the login still takes the browser's Allow 45 seconds after the page
// opened. (That a login nobody answers ends five minutes of the steady clock
// after it began, wherever the wall clock went, is for the social client's
// tests, on clocks of their own: the program has no shorter limit to give.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "source/online/OnlineBuildConfig.h"
#include "source/profile/Profile.h"
#include "tests/fakes/FakeOnlineServer.h"
#include "tests/platform/main/OwnXServer.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace {

constexpr const char* kFakeTimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
constexpr auto kRunLimit = std::chrono::minutes(4);
// When the browser answers, from the moment the game opened the page: long
// after a limit measured on a wall clock set an hour ahead would have
// passed, well within the login's five minutes.
constexpr auto kAnswerAfter = std::chrono::seconds(45);
// TURBO on the main menu, in the window's points (one pixel a point).
constexpr int kTurboX = 160, kTurboY = 384;

bool LogHas(const ZrTest::TempDir& home, const std::string& line) {
    return home.ReadFile("L1_QokLog.txt").find(line) != std::string::npos;
}

bool MenuShown(const ZrTest::TempDir& home) {
    const std::string log = home.ReadFile("L1_QokLog.txt");
    const size_t at = log.rfind("STATE CHANGE : ");
    return at != std::string::npos && log.compare(log.find("->", at), 4, "->2\n") == 0;
}

// A player who has seen the one-minute mode's first pages and has no
// session, in a window of the program on an X server of its own. The
// desktop's opener records the page it is given and hands it to the
// scripted browser (on the real clock), which presses Allow once the file
// "go" is there. The program's wall clock is moved by the faketime control
// file "clock".
class ClockMovedLogin {
public:
    ClockMovedLogin(const std::string& server, const std::string& shotName) {
        Nuzo::Profile profile(mHome / "profile.dat");
        for (int hint : {8, 10, 11, 12}) profile.DisableHint(hint);
        EXPECT_TRUE(profile.Save());
        std::filesystem::create_directories(mHome / "bin");
        // The opener returns at once, as one that hands the page to a
        // running browser does. The page is recorded once the game has
        // collected the opener's end (its process gone), by which time the
        // login's wait has begun.
        mHome.WriteFile("bin/xdg-open",
                        "#!/bin/sh\nh=\"$(dirname \"$0\")/..\"\nopener=$$\n(\n"
                        "  while [ -e /proc/$opener ]; do sleep 0.01; done\n"
                        "  printf '%s' \"$1\" > \"$h/page.part\" && mv \"$h/page.part\" \"$h/page\"\n"
                        "  exec env -u LD_PRELOAD '" ZR_SCRIPTED_BROWSER "' --wait-for \"$h/go\" --answer yes \"$1\"\n"
                        ") >/dev/null 2>&1 &\n");
        chmod((mHome / "bin/xdg-open").c_str(), 0755);
        mHome.WriteFile("clock", "+0");
        mDisplay = mServer.Display(kRunLimit);
        ZrTest::ChildSetup setup = ZrTest::ProgramInAWindowOn(mHome.Path(), mDisplay);
        setup.args.insert(setup.args.end(), {"--online-server", server});
        if (const char* dir = std::getenv("ZR_TEST_SHOTS"))
            setup.args.insert(setup.args.end(), {"--window-shot", std::string(dir) + "/" + shotName});
        const char* path = std::getenv("PATH");
        setup.environment.insert(setup.environment.end(),
                                 {{"PATH", mHome / "bin:" + std::string(path ? path : "/usr/bin:/bin")},
                                  {"LD_PRELOAD", kFakeTimeLibrary},
                                  {"FAKETIME_TIMESTAMP_FILE", mHome / "clock"},
                                  {"FAKETIME_NO_CACHE", "1"},
                                  {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
        mGame = std::make_unique<ZrTest::ChildProgram>(setup);
    }

    // TURBO on the main menu, clicked once a round while the menu is shown
    // (a click as the menu slides in is lost), until the login page is
    // given to the browser.
    bool OpenTheLoginPage() {
        std::string error;
        const bool opened = ZrTest::PumpUntilWithin(
            kRunLimit,
            [&] {
                if (MenuShown(mHome)) {
                    EXPECT_TRUE(mServer.ClickInTheWindow(kTurboX, kTurboY, error)) << error;
                }
            },
            [&] { return mHome.Exists("page") || mGame->HasEnded(); }, std::chrono::milliseconds(300));
        mPageOpened = std::chrono::steady_clock::now();
        return opened && !mGame->HasEnded();
    }
    std::chrono::steady_clock::time_point PageOpened() const { return mPageOpened; }
    // The program's wall clock from now on: the real one moved by the
    // offset ("+1h"), while the program is stopped, as a suspend moves it.
    void MoveTheWallClock(const std::string& offset) {
        mGame->Signal(SIGSTOP);
        mHome.WriteFile("clock", offset);
        mGame->Signal(SIGCONT);
    }
    void Answer() { mHome.WriteFile("go", ""); }
    bool LoginEnded() const {
        return mHome.Exists("social_session") || LogHas(mHome, "LOGIN ERROR") || LogHas(mHome, "CANCELED LOGIN") ||
               mGame->HasEnded();
    }
    // Closes the program as a desktop does (its window shot taken).
    void Close() {
        mGame->Signal(SIGTERM);
        mGame->WaitWithin(kRunLimit);
    }

    ZrTest::TempDir mHome;
    std::unique_ptr<ZrTest::ChildProgram> mGame;

private:
    ZrTest::OwnXServer mServer;
    std::string mDisplay;
    std::chrono::steady_clock::time_point mPageOpened;
};

TEST(WindowLoginClock, TheLoginTakesAnAllow45SecondsInWhereverTheWallClockWent) {
    if (ZrTest::kAddressSanitizer)
        GTEST_SKIP() << "libfaketime hangs a program built with AddressSanitizer at its start";
    if (!std::filesystem::exists(kFakeTimeLibrary))
        GTEST_SKIP() << kFakeTimeLibrary << " is missing: install faketime (scripts/install-deps.sh)";
    ZrFake::FakeOnlineServer server{ZR_SCORE_CHECKSUM_SECRET};
    ASSERT_TRUE(server.Start());
    struct Row {
        const char* name;
        const char* offset;
        const char* shot;
    } rows[] = {{"an hour ahead", "+1h", "window_login_clock_ahead.png"},
                {"an hour back", "-1h", "window_login_clock_back.png"}};
    // Side by side: each login waits its 45 seconds beside the other.
    std::vector<std::unique_ptr<ClockMovedLogin>> logins;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        logins.push_back(std::make_unique<ClockMovedLogin>(server.BaseUrl(), row.shot));
    }
    for (size_t i = 0; i < logins.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        ASSERT_TRUE(logins[i]->OpenTheLoginPage()) << logins[i]->mGame->ErrSoFar();
        logins[i]->MoveTheWallClock(rows[i].offset);
    }
    // The span of time is what is tested: the login must still listen
    // this long after its page opened.
    std::this_thread::sleep_until(logins.back()->PageOpened() + kAnswerAfter);
    for (size_t i = 0; i < logins.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_FALSE(logins[i]->LoginEnded()) << "the login ended before its answer";
        logins[i]->Answer();
    }
    for (size_t i = 0; i < logins.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        ClockMovedLogin& login = *logins[i];
        ASSERT_TRUE(ZrTest::WaitUntilWithin(kRunLimit, [&] { return login.LoginEnded(); }));
        EXPECT_TRUE(LogHas(login.mHome, "DID LOGIN")) << login.mHome.ReadFile("L1_QokLog.txt");
        EXPECT_TRUE(login.mHome.Exists("social_session")) << "the session is kept for the next run";
        EXPECT_FALSE(LogHas(login.mHome, "LOGIN ERROR"));
        EXPECT_FALSE(LogHas(login.mHome, "CANCELED LOGIN"));
        login.Close();
    }
}

} // namespace
