// Starts a program with a signal already pending for it: the signal is
// blocked, sent, and the program executed, which keeps both. The program
// meets it as a signal that came before it could look at any.
//
// usage: zororare-pending-signal SIGNAL-NUMBER PROGRAM [ARGUMENT...]
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: zororare-pending-signal SIGNAL-NUMBER PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const int signal = std::atoi(argv[1]);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    if (sigprocmask(SIG_BLOCK, &one, nullptr) != 0 || kill(getpid(), signal) != 0) return 126;
    execv(argv[2], argv + 2);
    std::perror(argv[2]);
    return 127;
}
