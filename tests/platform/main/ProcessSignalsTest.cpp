// The close signals as the kernel delivers them: each case runs in a child
// process of its own, since a signal's disposition is the whole process's.
// The child notes each step it lives through on a pipe; the test reads the
// notes and how the child ended.
#include "platform/main/ProcessSignals.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace {

struct Outcome {
    std::string notes; // a character for each step the child lived through
    int endedBy = 0;   // the signal that ended the child, else 0
    int exitCode = -1;
};

// Runs the steps in a child; `note(c)` writes c to the pipe.
Outcome InAChild(const std::function<void(const std::function<void(char)>& note)>& steps) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        // As a program started from a terminal: whoever ran the tests may
        // have left signals ignored or blocked (nohup, a background job),
        // and a disposition ignored at the start is kept by design.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
        steps([&](char step) { [[maybe_unused]] const ssize_t written = write(ends[1], &step, 1); });
        _exit(0);
    }
    close(ends[1]);
    Outcome outcome;
    char step;
    while (read(ends[0], &step, 1) == 1) outcome.notes += step;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) outcome.endedBy = WTERMSIG(status);
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    return outcome;
}

// Waits on the monotonic clock until the gap after a first request has
// passed (the state the next signal is about).
void PastTheGap() {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(Nuzo::kSecondRequestGapMilliseconds + 50);
    while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_until(until);
}

// How each kind is heard once the close is under way, whether the close
// began by taking it or otherwise: repeats within the gap are the first
// request, a SIGTERM or SIGINT after it ends the program, a hangup never
// does.
TEST(ProcessSignals, DuringTheCloseRepeatsAreTheFirstRequestAndOnlyASecondAfterTheGapEndsIt) {
    const struct {
        int signal;
        bool takenByTheLoop; // else the close began otherwise, the signal pending
        int endedBy;
    } cases[] = {
        {SIGTERM, true, SIGTERM}, {SIGINT, true, SIGINT}, {SIGHUP, true, 0},
        {SIGTERM, false, SIGTERM}, {SIGINT, false, SIGINT}, {SIGHUP, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Nuzo::CloseSignalName(c.signal)) + (c.takenByTheLoop ? " taken" : " pending"));
        const Outcome outcome = InAChild([&c](const auto& note) {
            Nuzo::PrepareProcessSignals();
            if (Nuzo::TakeCloseSignal() == 0) note('a'); // none yet
            kill(getpid(), c.signal);
            note('b'); // held
            if (c.takenByTheLoop) {
                if (Nuzo::TakeCloseSignal() == c.signal) note('c');
                if (Nuzo::TakeCloseSignal() == 0) note('d'); // taken once
            } else {
                note('c');
                note('d');
            }
            Nuzo::HearCloseSignalsAsDuringTheClose();
            for (int repeat = 0; repeat < 3; ++repeat) kill(getpid(), c.signal);
            note('e'); // the repeats changed nothing
            PastTheGap();
            kill(getpid(), c.signal);
            kill(getpid(), c.signal);
            note('f');
        });
        EXPECT_EQ(outcome.notes, c.endedBy == 0 ? "abcdef" : "abcde");
        EXPECT_EQ(outcome.endedBy, c.endedBy);
        if (c.endedBy == 0) {
            EXPECT_EQ(outcome.exitCode, 0);
        }
    }
}

// A key held down repeats its signal every 30 ms, past the gap in all: one
// request however long it is held; a press after a pause is a second.
TEST(ProcessSignals, AHeldKeyIsOneRequestAndAPressAfterAPauseASecond) {
    const Outcome outcome = InAChild([](const auto& note) {
        Nuzo::PrepareProcessSignals();
        kill(getpid(), SIGINT);
        if (Nuzo::TakeCloseSignal() == SIGINT) note('a');
        Nuzo::HearCloseSignalsAsDuringTheClose();
        const auto heldUntil = std::chrono::steady_clock::now() +
                               std::chrono::milliseconds(3 * Nuzo::kSecondRequestGapMilliseconds);
        while (std::chrono::steady_clock::now() < heldUntil) {
            // The pace of a key's repeats, not a wait for a state.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            kill(getpid(), SIGINT);
        }
        note('b'); // still closing
        PastTheGap();
        kill(getpid(), SIGINT);
        note('c');
    });
    EXPECT_EQ(outcome.notes, "ab");
    EXPECT_EQ(outcome.endedBy, SIGINT);
}

// A close begun by one kind still hears the others as their first request:
// a logout's SIGHUP, then its SIGTERM.
TEST(ProcessSignals, AFirstSignalOfAnotherKindLetsTheCloseFinish) {
    const Outcome outcome = InAChild([](const auto& note) {
        Nuzo::PrepareProcessSignals();
        kill(getpid(), SIGHUP);
        if (Nuzo::TakeCloseSignal() == SIGHUP) note('a');
        kill(getpid(), SIGTERM);
        kill(getpid(), SIGINT);
        Nuzo::HearCloseSignalsAsDuringTheClose();
        note('b');
    });
    EXPECT_EQ(outcome.notes, "ab");
    EXPECT_EQ(outcome.exitCode, 0);
}

TEST(ProcessSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const Outcome outcome = InAChild([](const auto& note) {
        std::signal(SIGHUP, SIG_IGN); // as nohup starts a program
        Nuzo::PrepareProcessSignals();
        kill(getpid(), SIGHUP);
        if (Nuzo::TakeCloseSignal() == 0) note('a');
        Nuzo::HearCloseSignalsAsDuringTheClose();
        kill(getpid(), SIGHUP);
        kill(getpid(), SIGHUP);
        note('b');
    });
    EXPECT_EQ(outcome.notes, "ab");
    EXPECT_EQ(outcome.exitCode, 0);
}

// A start refused before the game runs ends at once by a close signal, one
// pending as the refusal comes too, with the refusal's status; one ignored
// from the start stays ignored.
TEST(ProcessSignals, ARefusedStartEndsAtOnceWithItsStatus) {
    constexpr int kRefused = 3;
    const struct {
        int signal;
        bool ignoredAtTheStart;
        const char* notes;
        int exitCode;
    } cases[] = {
        {SIGTERM, false, "a", kRefused},
        {SIGINT, false, "a", kRefused},
        {SIGHUP, false, "a", kRefused},
        {SIGHUP, true, "ab", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Nuzo::CloseSignalName(c.signal)) + (c.ignoredAtTheStart ? " ignored" : ""));
        const Outcome outcome = InAChild([&c](const auto& note) {
            if (c.ignoredAtTheStart) std::signal(c.signal, SIG_IGN);
            Nuzo::PrepareProcessSignals();
            kill(getpid(), c.signal);
            note('a');
            Nuzo::EndAtOnceOnCloseSignals(kRefused);
            note('b');
        });
        EXPECT_EQ(outcome.notes, c.notes);
        EXPECT_EQ(outcome.endedBy, 0);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
    }
}

} // namespace
