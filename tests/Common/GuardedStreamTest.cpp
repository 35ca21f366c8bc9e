// A diagnostics stream that fails (its reader gone, its disk full, its
// descriptor closed) is given up at the first failure: said once on the
// other stream, never written to again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Common/GuardedStream.h"
#include "tests/support/TempDir.h"

namespace {

using NuzoCommon::GuardedStream;

std::string ReadAll(FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[256];
    while (const size_t got = std::fread(chunk, 1, sizeof chunk, file)) text.append(chunk, got);
    return text;
}

// A stream that fails at its first write, and the reason it gives.
struct FailingStream {
    const char* what;
    std::function<FILE*()> open;
    const char* reason;
};

FILE* PipeWithoutReader() {
    int ends[2];
    if (pipe(ends) != 0) return nullptr;
    close(ends[0]);
    return fdopen(ends[1], "w");
}

FILE* DescriptorClosedUnderneath() {
    FILE* stream = fdopen(dup(STDOUT_FILENO), "w");
    if (stream != nullptr) close(fileno(stream));
    return stream;
}

TEST(GuardedStream, AFailingStreamIsSaidOnceOnTheWitnessAndNeverWrittenAgain) {
    // As in the program: a write to a pipe without a reader fails instead of
    // ending the process.
    void (*const savedHandler)(int) = std::signal(SIGPIPE, SIG_IGN);
    const FailingStream streams[] = {
        {"a pipe whose reader has gone", PipeWithoutReader, "Broken pipe"},
        {"a full disk", [] { return std::fopen("/dev/full", "w"); }, "No space left on device"},
        {"a closed descriptor", DescriptorClosedUnderneath, "Bad file descriptor"},
    };
    for (const FailingStream& failing : streams) {
        SCOPED_TRACE(failing.what);
        // The witness first: it must not take the number of the descriptor
        // closed under the stream.
        FILE* witnessFile = std::tmpfile();
        ASSERT_NE(witnessFile, nullptr);
        FILE* file = failing.open();
        ASSERT_NE(file, nullptr);
        GuardedStream stream(file, "standard output");
        GuardedStream witness(witnessFile, "standard error");

        NuzoCommon::WriteOrSayGivenUp(stream, witness, "first line\n");
        EXPECT_TRUE(stream.GivenUp());
        EXPECT_EQ(stream.Write("second line\n"), GuardedStream::Outcome::GivenUp);
        NuzoCommon::WriteOrSayGivenUp(stream, witness, "third line\n");
        EXPECT_EQ(ReadAll(witnessFile), std::string("zororare: cannot write to standard output (") + failing.reason +
                                            "); nothing more is written there\n");
        EXPECT_FALSE(witness.GivenUp());
        std::fclose(file);
        std::fclose(witnessFile);
    }
    std::signal(SIGPIPE, savedHandler);
}

// Once given up, a stream is not tried again even where a write would now
// succeed: a descriptor number closed under it and taken by a file later
// must not receive its lines.
TEST(GuardedStream, AGivenUpStreamWritesNothingToWhatTakesItsDescriptorLater) {
    ZrTest::TempDir dir;
    FILE* file = DescriptorClosedUnderneath();
    ASSERT_NE(file, nullptr);
    GuardedStream stream(file, "standard output");
    EXPECT_EQ(stream.Write("lost\n"), GuardedStream::Outcome::FailedNow);
    const int later = open((dir / "later.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_EQ(dup2(later, fileno(file)), fileno(file));
    close(later);
    EXPECT_EQ(stream.Write("never\n"), GuardedStream::Outcome::GivenUp);
    std::fclose(file);
    EXPECT_EQ(dir.ReadFile("later.txt"), "");
}

// Log lines come from several threads: however many meet the failure at
// once, it is said once.
TEST(GuardedStream, ThreadsMeetingTheFailureTogetherSayItOnce) {
    void (*const savedHandler)(int) = std::signal(SIGPIPE, SIG_IGN);
    FILE* witnessFile = std::tmpfile();
    FILE* file = PipeWithoutReader();
    ASSERT_TRUE(file != nullptr && witnessFile != nullptr);
    GuardedStream stream(file, "standard output");
    GuardedStream witness(witnessFile, "standard error");
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer)
        writers.emplace_back([&] {
            for (int line = 0; line < 100; ++line) NuzoCommon::WriteOrSayGivenUp(stream, witness, "a log line\n");
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(ReadAll(witnessFile), "zororare: cannot write to standard output (Broken pipe); nothing more is written there\n");
    std::fclose(file);
    std::fclose(witnessFile);
    std::signal(SIGPIPE, savedHandler);
}

TEST(GuardedStream, AWorkingStreamGetsEveryLineAndTheWitnessNothing) {
    FILE* file = std::tmpfile();
    FILE* witnessFile = std::tmpfile();
    ASSERT_TRUE(file != nullptr && witnessFile != nullptr);
    GuardedStream stream(file, "standard output");
    GuardedStream witness(witnessFile, "standard error");
    for (const char* line : {"one\n", "two\n"}) NuzoCommon::WriteOrSayGivenUp(stream, witness, line);
    EXPECT_EQ(ReadAll(file), "one\ntwo\n");
    EXPECT_EQ(ReadAll(witnessFile), "");
    std::fclose(file);
    std::fclose(witnessFile);
}

} // namespace
