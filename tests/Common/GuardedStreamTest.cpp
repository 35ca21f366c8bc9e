// A diagnostics stream that fails (its reader gone, its disk full, its
// descriptor closed) is given up at the first failure: said once on the
// other stream, never written to again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Common/GuardedStream.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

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

// A stream every write to which fails as one to a pipe without a reader
// does, and where writers from several threads meet the failure together:
// the first write holds the stream (stdio's lock is taken around every
// write) until every other writer is asleep waiting for it. Each of them
// has then looked whether the stream was given up, and found it was not,
// before any learns of the failure; what none can force is the order in
// which they then take the stream, one after the other.
class MeetingStream {
public:
    explicit MeetingStream(int writers) : mWriters(writers) {}

    // Unbuffered: each write reaches the stream's own write at once.
    FILE* Open() {
        FILE* file = fopencookie(this, "w", {nullptr, &MeetingStream::Write, nullptr, nullptr});
        if (file != nullptr) setvbuf(file, nullptr, _IONBF, 0);
        return file;
    }
    // Called by each writer before its first write.
    void Arrive() {
        std::lock_guard<std::mutex> lock(mMutex);
        mArrived.push_back(static_cast<pid_t>(syscall(SYS_gettid)));
    }
    // How many writers' writes failed.
    size_t Refused() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRefused.size();
    }

private:
    static ssize_t Write(void* cookie, const char*, size_t) {
        auto* self = static_cast<MeetingStream*>(cookie);
        const pid_t writer = static_cast<pid_t>(syscall(SYS_gettid));
        {
            std::lock_guard<std::mutex> lock(self->mMutex);
            self->mRefused.insert(writer);
        }
        if (!self->mHeld.exchange(true)) {
            EXPECT_TRUE(ZrTest::WaitUntil([&] { return self->OthersWaiting(writer); }));
        }
        // Nothing written, the reason in errno (a cookie stream's way).
        errno = EPIPE;
        return 0;
    }

    // Every writer but this one has arrived and sleeps in a futex, which is
    // the stream's lock: nothing else between its arrival and its write
    // waits.
    bool OthersWaiting(pid_t writer) const {
        std::lock_guard<std::mutex> lock(mMutex);
        if (static_cast<int>(mArrived.size()) < mWriters) return false;
        for (const pid_t other : mArrived)
            if (other != writer && !SleepsInAFutex(other)) return false;
        return true;
    }

    static bool SleepsInAFutex(pid_t thread) {
        const std::string task = "/proc/self/task/" + std::to_string(thread);
        std::ifstream stat(task + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos || line.compare(nameEnd, 4, ") S ") != 0) return false;
        long call = -1;
        std::ifstream(task + "/syscall") >> call;
        return call == SYS_futex;
    }

    const int mWriters;
    mutable std::mutex mMutex;
    std::vector<pid_t> mArrived;
    std::set<pid_t> mRefused;
    std::atomic<bool> mHeld{false};
};

// Log lines come from several threads: however many meet the failure at
// once, it is said once.
TEST(GuardedStream, ThreadsMeetingTheFailureTogetherSayItOnce) {
    constexpr int kWriters = 4;
    MeetingStream meeting(kWriters);
    FILE* witnessFile = std::tmpfile();
    FILE* file = meeting.Open();
    ASSERT_TRUE(file != nullptr && witnessFile != nullptr);
    GuardedStream stream(file, "standard output");
    GuardedStream witness(witnessFile, "standard error");
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.emplace_back([&] {
            meeting.Arrive();
            NuzoCommon::WriteOrSayGivenUp(stream, witness, "a log line\n");
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(meeting.Refused(), size_t{kWriters}) << "not every writer met the failure";
    EXPECT_EQ(ReadAll(witnessFile),
              "zororare: cannot write to standard output (Broken pipe); nothing more is written there\n");
    std::fclose(file);
    std::fclose(witnessFile);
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
