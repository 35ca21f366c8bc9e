#include "platform/main/ProcessSignals.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>

namespace Nuzo {

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr long long kNever = -1;
constexpr long long kNanosecondsPerSecond = 1000000000LL;

// When the last SIGTERM and the last SIGINT were taken (monotonic clock),
// kNever before the first. Read by the handler: lock-free atomics only.
std::atomic<long long> gLastTermTaken{kNever};
std::atomic<long long> gLastIntTaken{kNever};
static_assert(std::atomic<long long>::is_always_lock_free);

std::atomic<long long>* LastTaken(int signal) {
    if (signal == SIGTERM) return &gLastTermTaken;
    if (signal == SIGINT) return &gLastIntTaken;
    return nullptr;
}

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * kNanosecondsPerSecond + now.tv_nsec;
}

void SetDisposition(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Runs only once the close is under way (the loop takes the signals before
// that), and does no work of the close: it tells a repeat of the request
// the close is already answering from a person's second request. The first
// of a kind, and each one within the gap after the one before (a shell and
// the kernel each sending one, a key held down however long), let the close
// go on; one after a pause of the gap ends the program by the signal's
// default action, as the person asked.
void DuringTheClose(int signal) {
    std::atomic<long long>* last = LastTaken(signal);
    if (last == nullptr) return;
    const long long now = MonotonicNanoseconds();
    const long long before = last->exchange(now);
    if (before == kNever) return;
    if (now - before < kSecondRequestGapMilliseconds * (kNanosecondsPerSecond / 1000)) return;
    SetDisposition(signal, SIG_DFL);
    raise(signal);
}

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

// From here the kind is the close's: a hangup is ignored (the terminal is
// gone, and one close is all it can mean, however many carry it), any other
// kind reaches DuringTheClose. Unblocked only after its disposition is set,
// so that no signal pending meets the one before.
void LetTheCloseHear(int signal) {
    SetDisposition(signal, signal == SIGHUP ? SIG_IGN : DuringTheClose);
    Unblock(signal);
}

// A refused start's status, and its process id for the processes it forks.
volatile sig_atomic_t gRefusedStatus = 1;
pid_t gRefusedProcess = 0;

void EndTheRefusedStart(int) { _exit(gRefusedStatus); }

// In a child just forked: killed when the refused start ends, or at once
// when it ended before the child could ask.
void EndWithTheRefusedStart() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != gRefusedProcess) _exit(gRefusedStatus);
}

} // namespace

void PrepareProcessSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);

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
        SetDisposition(signal, DuringTheClose);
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
    if (std::atomic<long long>* last = LastTaken(signal)) last->store(MonotonicNanoseconds());
    LetTheCloseHear(signal);
    return signal;
}

void HearCloseSignalsAsDuringTheClose() {
    const sigset_t held = HeldCloseSignals();
    for (int signal : kCloseSignals)
        if (sigismember(&held, signal) == 1) LetTheCloseHear(signal);
}

void EndAtOnceOnCloseSignals(int status) {
    gRefusedStatus = status;
    gRefusedProcess = getpid();
    pthread_atfork(nullptr, nullptr, EndWithTheRefusedStart);
    const sigset_t held = HeldCloseSignals();
    for (int signal : kCloseSignals) {
        if (sigismember(&held, signal) != 1) continue;
        SetDisposition(signal, EndTheRefusedStart);
        Unblock(signal);
    }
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
