#pragma once
// An X server of the test's own (Xvfb, found by its number as it starts),
// that the test can click in and end as a crashed display server or a torn
// down remote session ends: the test never touches a display it did not
// start.

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/ChildProgram.h"

struct _XDisplay; // Xlib's Display, kept out of the tests that include this

namespace ZrTest {

class OwnXServer {
public:
    OwnXServer();
    // ":N", or "" when the server never said its number within the limit
    // (why is added to the test's failures).
    std::string Display(std::chrono::steady_clock::duration limit);
    // A left-button drag from one point of the one window shown on the
    // server to another, as a mouse makes it (a click when they are the
    // same); false with error set when no window is shown or the server
    // cannot be reached.
    bool DragInTheWindow(int fromX, int fromY, int toX, int toY, std::string& error) const;
    // The keyboard focus taken from the shown window or given back to it,
    // as a switch to another window and back does.
    bool FocusTheWindow(bool focused, std::string& error) const;
    // Sends the signal and waits for the server's end.
    void End(int signal, std::chrono::steady_clock::duration limit);

private:
    // Runs send with a connection of the test's own and the shown window
    // (an Xlib Window).
    bool SendToTheWindow(const std::function<void(_XDisplay*, unsigned long)>& send, std::string& error) const;

    ChildProgram mServer;
    std::string mDisplay;
};

} // namespace ZrTest
