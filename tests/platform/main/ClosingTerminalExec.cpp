// A terminal that closes under a running program, as a terminal window's
// close does: an interactive bash on a fresh pseudo-terminal, in a session of
// its own, runs COMMAND as its foreground job; once the file MARK exists the
// terminal's master side is closed. The shell and the kernel then each send
// the job a SIGHUP. This process is a child subreaper, so it reaps the job
// after the shell has gone, and prints how the job ended: "exit N",
// "signal N", "hung" (alive LIMIT seconds after the hang-up, then killed),
// "no mark" (MARK never came within LIMIT seconds; hung up anyway) or "no
// job" (the shell ran none).
//
// usage: zororare-closing-terminal MARK LIMIT-SECONDS COMMAND
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A shell and a job that hear their hang-up, whatever this program was
// started with.
[[noreturn]] void RunTheShell() {
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setenv("TERM", "dumb", 1);
    setenv("HISTFILE", "/dev/null", 1);
    execlp("bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
    _exit(127);
}

// Reads what the terminal shows, so that the shell never blocks on a full
// terminal; waits at most the given time for something to read.
void Drain(int master, std::chrono::milliseconds wait) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(master, &readable);
    timeval timeout{0, static_cast<suseconds_t>(wait.count() * 1000)};
    if (select(master + 1, &readable, nullptr, nullptr, &timeout) > 0) {
        char buffer[65536];
        [[maybe_unused]] const ssize_t taken = read(master, buffer, sizeof buffer);
    }
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; file >> child;) children.push_back(child);
    return children;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: zororare-closing-terminal MARK LIMIT-SECONDS COMMAND\n", stderr);
        return 2;
    }
    const std::filesystem::path mark = argv[1];
    const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::atof(argv[2])));
    const std::string command = std::string(argv[3]) + "\n";
    if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
        std::perror("prctl(PR_SET_CHILD_SUBREAPER)");
        return 2;
    }
    int master = -1;
    const pid_t shell = forkpty(&master, nullptr, nullptr, nullptr);
    if (shell < 0) {
        std::perror("forkpty");
        return 2;
    }
    if (shell == 0) RunTheShell();

    if (write(master, command.data(), command.size()) != static_cast<ssize_t>(command.size())) return 2;
    Clock::time_point deadline = Clock::now() + limit;
    while (!std::filesystem::exists(mark) && Clock::now() < deadline) Drain(master, std::chrono::milliseconds(20));
    const bool reached = std::filesystem::exists(mark);
    const std::vector<pid_t> jobs = ChildrenOf(shell);
    close(master);

    std::map<pid_t, int> ended;
    deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0) break; // none left
        if (pid == 0) {
            usleep(20000);
            continue;
        }
        ended[pid] = status;
    }
    bool hung = false;
    for (pid_t pid : ChildrenOf(getpid())) { // what outlived the limit
        hung = true;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ended[pid] = status;
    }
    if (!reached) std::puts("no mark");
    else if (hung) std::puts("hung");
    else if (jobs.size() != 1 || ended.count(jobs[0]) == 0) std::puts("no job");
    else std::puts(Describe(ended[jobs[0]]).c_str());
    return 0;
}
