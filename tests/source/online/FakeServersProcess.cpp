/*
 * Runs a program as a child process: Start forks it with its standard output on a pipe and picks
 * the base URL out of the first line it prints; Stop signals and reaps it.
 */
#include "tests/source/online/FakeServersProcess.h"

#include <csignal>
#include <cstdio>
#include <regex>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZrTest {

std::string FakeServersProcess::Start(const std::string& statePath, int port) {
    int out[2];
    if (pipe(out) != 0) return {};
    const std::string portText = std::to_string(port);
    mPid = fork();
    if (mPid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execl(mProgram.c_str(), mProgram.c_str(), "--port", portText.c_str(), "--state", statePath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this write end closed, a child that dies before printing gives fgets an end of file.
    close(out[1]);
    FILE* stream = fdopen(out[0], "r");
    char line[512] = {};
    const bool got = fgets(line, sizeof line, stream) != nullptr;
    fclose(stream);
    std::smatch match;
    const std::string text(line);
    if (!got || !std::regex_search(text, match, std::regex("social network (http://127\\.0\\.0\\.1:[0-9]+)"))) return {};
    return match[1];
}

int FakeServersProcess::Stop() {
    if (mPid <= 0) return -1;
    // An already exited child waits as a zombie, so waitpid still gives its own exit status.
    kill(mPid, SIGTERM);
    int status = 0;
    waitpid(mPid, &status, 0);
    mPid = -1;
    return status;
}

} // namespace ZrTest
