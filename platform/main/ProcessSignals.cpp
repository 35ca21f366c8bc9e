#include "platform/main/ProcessSignals.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

namespace Nuzo {

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Runs only once the close is under way, for the first signal of its kind:
// the close it asks for is already happening. The kernel then puts the kind
// back to its default (SA_RESETHAND), so that the next one ends the program.
void LetTheCloseFinish(int) {}

// The close signals this thread holds blocked for its loop to take.
sigset_t HeldCloseSignals() {
    sigset_t blocked, held;
    sigemptyset(&held);
    if (pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0) return held;
    for (int signal : kCloseSignals)
        if (sigismember(&blocked, signal) == 1) sigaddset(&held, signal);
    return held;
}

void Unblock(int signal) {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
}

} // namespace

void PrepareProcessSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);

    struct sigaction once {};
    once.sa_handler = LetTheCloseFinish;
    sigemptyset(&once.sa_mask);
    once.sa_flags = SA_RESETHAND | SA_RESTART;
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kCloseSignals) {
        struct sigaction inherited {};
        // A signal the program was started with ignored (nohup's SIGHUP, a
        // background job's SIGINT) stays ignored, as who started it asked,
        // and unblocked: Linux keeps a blocked signal pending even when
        // ignored, and the loop would take it.
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
            Unblock(signal);
            continue;
        }
        // The handler also keeps SDL's own from being installed over it.
        sigaction(signal, &once, nullptr);
        sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

int TakeCloseSignal() {
    const sigset_t held = HeldCloseSignals();
    if (sigisemptyset(&held)) return 0;
    const timespec noWait{0, 0};
    const int signal = sigtimedwait(&held, nullptr, &noWait);
    if (signal <= 0) return 0;
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    Unblock(signal);
    return signal;
}

void CloseSignalsEndTheClose() {
    for (int signal : kCloseSignals) Unblock(signal);
}

const char* CloseSignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

} // namespace Nuzo
