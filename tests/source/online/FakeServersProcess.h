#pragma once
// The local servers' developer program (zororare-fake-servers) as a child
// process of the test: on a free loopback port, keeping its world in a
// state file; ended with the object, or when the test process goes away.
// A program that could not start has ended by itself: Stop gives its exit.

#include <string>
#include <sys/types.h>

namespace ZrTest {

class FakeServersProcess {
public:
    explicit FakeServersProcess(std::string program) : mProgram(std::move(program)) {}
    ~FakeServersProcess() { Stop(); }
    FakeServersProcess(const FakeServersProcess&) = delete;
    FakeServersProcess& operator=(const FakeServersProcess&) = delete;

    // Starts the program on the state file and the port (0: a free one);
    // the base URL it prints, or empty when it did not start.
    std::string Start(const std::string& statePath, int port = 0);
    // Ends it as an interrupted developer would (it then writes its state);
    // its wait status, -1 when it was not running.
    int Stop();

private:
    std::string mProgram;
    pid_t mPid = -1;
};

} // namespace ZrTest
