// SDL's calls on a window whose X server has gone, made after the break is
// noted, as SDL goes on with the event it was handling when Xlib met the
// break, and as the shell's start and close go on. Xlib sends nothing more
// but still writes each request into its output buffer, which nothing
// empties any more: the call whose request finds no room wrote through a
// null pointer ("request 2 length 16 would exceed buffer size", then a
// segmentation fault); and SDL showing the window waited for ever for the
// server's word that it is mapped. Watched, the dead connection takes any
// number of them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/sdl/DisplayConnection.h"
#include "tests/platform/main/OwnXServer.h"
#include "tests/support/WaitFor.h"
#include "tests/support/XvfbRerun.h"

namespace {

// How the break is first met: by SDL's event pump, or by showing the window,
// where SDL waits in Xlib for the server's word that it is mapped.
enum class FirstMet { kByTheEventPump, kByTheWindowsShow };

// A watched window, not yet shown, on a server of the test's own; the
// server killed and its break met; then a few thousand of the calls a
// window makes (its title, the cursor shown and hidden, events), far more
// requests than the buffer holds. The status says how far it came: 0 all
// of it; a wait that never ends is ended by the alarm.
int CallsOnADeadDisplay(FirstMet firstMet) {
    std::signal(SIGPIPE, SIG_IGN);
    alarm(static_cast<unsigned>(ZrTest::kHangLimit.count()));
    ZrTest::OwnXServer server;
    const std::string display = server.Display(ZrTest::kHangLimit);
    if (display.empty()) return 2;
    setenv("DISPLAY", display.c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 3;
    SDL_Window* window = SDL_CreateWindow("dead display", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    if (window == nullptr) return 4;
    Nuzo::WatchDisplayConnection(window);
    server.End(SIGKILL, ZrTest::kHangLimit);
    if (firstMet == FirstMet::kByTheWindowsShow) SDL_ShowWindow(window);
    if (!ZrTest::PumpUntil([] { SDL_PumpEvents(); }, [] { return Nuzo::DisplayConnectionLost(); })) return 5;
    for (int i = 0; i < 4000; ++i) {
        SDL_SetWindowTitle(window, i % 2 == 0 ? "dead display" : "the display went away");
        SDL_ShowCursor(i % 2 == 0 ? SDL_DISABLE : SDL_ENABLE);
        SDL_PumpEvents();
    }
    return 0;
}

TEST(DeadDisplayCalls, AWindowsCallsOnAServerThatWentAwayReturn) {
    // The calls run in a child, so that a crash is this test's failure;
    // the child runs the test anew instead of inheriting a forked state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZrTest::DisableLeakDetectionForWindowChild();
    for (const FirstMet firstMet : {FirstMet::kByTheEventPump, FirstMet::kByTheWindowsShow}) {
        SCOPED_TRACE(firstMet == FirstMet::kByTheEventPump ? "met by the event pump" : "met by the window's show");
        EXPECT_EXIT(std::_Exit(CallsOnADeadDisplay(firstMet)), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
