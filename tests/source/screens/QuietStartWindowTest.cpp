// The whole program in a real X window as a player starts it, with no sound
// system chosen for it: nothing reaches standard error, even on a machine
// without a sound card, and the log holds at most one line about the sound.
// Without a display the test runs itself again under Xvfb.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/ChildProgram.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbRerun.h"

namespace {

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(QuietStartWindowTest, AWindowRunPrintsNothingOnStandardError) {
    if (!ZrTest::HaveDisplay()) {
        ASSERT_EQ(ZrTest::RunThisTestUnderXvfb(), 0) << "the window test failed under xvfb-run (is xvfb installed?)";
        return;
    }
    // As a player runs it: SDL picks the sound system.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
    ZrTest::TempDir dir;
    const std::string home = dir.Path() + "/home";
    ZrTest::ChildSetup setup;
    setup.args = {ZR_PROGRAM, "--home", home, "--run-ms", "3000"};
    setup.out = ZrTest::ChildStream::DevNull;
    const ZrTest::ChildEnd end = ZrTest::RunChild(setup);
    ASSERT_TRUE(ZrTest::ExitedWith(end, 0));
    EXPECT_EQ(end.err, "");
    const std::string log = dir.ReadFile("home/L1_QokLog.txt");
    EXPECT_NE(log.find("BUILD VERSION:"), std::string::npos) << "the game started and logged";
    EXPECT_LE(Occurrences(log, "Sound: no sound output"), 1);
}

} // namespace
