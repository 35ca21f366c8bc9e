// A program the game starts (the mail client, the URL opener) has the
// game's standard streams and no other descriptor of the game's, however it
// was opened: libcurl's wake-up socket pair and the pipes of the libraries
// under SDL are opened without close-on-exec.
#include "platform/sdl/ProgramRunner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/DescriptorsOnceAsleep.h"

using namespace Nuzo;

TEST(ProgramRunner, AProgramGetsTheStandardStreamsAndNoOtherDescriptor) {
    int pipeEnds[2];
    int pair[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const int high = dup2(pipeEnds[1], 250);
    ASSERT_EQ(high, 250);
    const int process = StartProgram("sleep", {"600"});
    std::vector<std::string> held;
    if (process > 0) {
        held = ZrTest::DescriptorsOnceAsleep(process);
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }
    for (const int fd : {pipeEnds[0], pipeEnds[1], pair[0], pair[1], high}) close(fd);
    ASSERT_GT(process, 0);
    EXPECT_EQ(held, (std::vector<std::string>{"0", "1", "2"}));
}
