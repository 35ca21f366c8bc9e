// The close signals as the kernel delivers them: each case runs in a child
// process of its own, since a signal's disposition is the whole process's.
// The child notes each step it lives through on a pipe; the test reads the
// notes and how the child ended.
#include "platform/main/ProcessSignals.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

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

TEST(ProcessSignals, ACloseSignalIsTakenOnceAndASecondOfItsKindEndsTheProgram) {
    const Outcome outcome = InAChild([](const auto& note) {
        Nuzo::PrepareProcessSignals();
        if (Nuzo::TakeCloseSignal() == 0) note('a'); // none yet
        kill(getpid(), SIGTERM);
        note('b'); // held
        if (Nuzo::TakeCloseSignal() == SIGTERM) note('c');
        if (Nuzo::TakeCloseSignal() == 0) note('d'); // taken once
        kill(getpid(), SIGTERM);
    });
    EXPECT_EQ(outcome.notes, "abcd");
    EXPECT_EQ(outcome.endedBy, SIGTERM);
}

TEST(ProcessSignals, OnceTheCloseHasBegunTheFirstSignalOfAKindLetsItFinishAndTheSecondEndsIt) {
    const Outcome outcome = InAChild([](const auto& note) {
        Nuzo::PrepareProcessSignals();
        kill(getpid(), SIGINT); // held until the close begins
        Nuzo::CloseSignalsEndTheClose();
        note('a');
        kill(getpid(), SIGHUP);
        note('b');
        kill(getpid(), SIGHUP);
    });
    EXPECT_EQ(outcome.notes, "ab");
    EXPECT_EQ(outcome.endedBy, SIGHUP);
}

TEST(ProcessSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    const Outcome outcome = InAChild([](const auto& note) {
        std::signal(SIGHUP, SIG_IGN); // as nohup starts a program
        Nuzo::PrepareProcessSignals();
        kill(getpid(), SIGHUP);
        if (Nuzo::TakeCloseSignal() == 0) note('a');
        Nuzo::CloseSignalsEndTheClose();
        kill(getpid(), SIGHUP);
        kill(getpid(), SIGHUP);
        note('b');
    });
    EXPECT_EQ(outcome.notes, "ab");
    EXPECT_EQ(outcome.exitCode, 0);
}

} // namespace
