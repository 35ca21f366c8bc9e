#pragma once
// An X server of the test's own (Xvfb, found by its number as it starts),
// that the test can end as a crashed display server or a torn down remote
// session ends: the test never touches a display it did not start.

#include <chrono>
#include <string>

#include "tests/support/ChildProgram.h"

namespace ZrTest {

class OwnXServer {
public:
    OwnXServer();
    // ":N", or "" when the server never said its number within the limit
    // (why is added to the test's failures).
    std::string Display(std::chrono::steady_clock::duration limit);
    // Sends the signal and waits for the server's end.
    void End(int signal, std::chrono::steady_clock::duration limit);

private:
    ChildProgram mServer;
};

} // namespace ZrTest
