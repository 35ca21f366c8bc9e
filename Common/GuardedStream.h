#pragma once
// A stream the program writes messages to but can run without: standard
// output and standard error. A pipe whose reader has gone, a full disk or a
// closed descriptor makes a write fail; from then on the stream is not
// written to again (each further attempt would fail the same way and could
// block or cost a system call a line), and whoever saw it fail first is
// told, once, so that it can say so elsewhere.
//
// Writes from several threads at once are safe: each write is one stdio call
// under the stream's own lock, and only one of them learns of the failure.

#include <atomic>
#include <cstdio>
#include <string_view>

namespace NuzoCommon {

class GuardedStream {
public:
    enum class Outcome {
        Written,
        // This write failed, the first to: the stream is given up.
        FailedNow,
        // The stream was given up earlier; nothing was written.
        GivenUp,
    };

    // name is what the stream is called in the failure's message, e.g.
    // "standard output"; stream and name outlive this object.
    GuardedStream(FILE* stream, const char* name) : mStream(stream), mName(name) {}
    GuardedStream(const GuardedStream&) = delete;
    GuardedStream& operator=(const GuardedStream&) = delete;

    // Writes the text in one call and flushes it, so that a reader sees it
    // at once.
    Outcome Write(std::string_view text);
    bool GivenUp() const { return mGivenUp.load(); }
    const char* Name() const { return mName; }
    // The errno of the failure that gave the stream up; 0 before.
    int FailureError() const { return mFailureError.load(); }

private:
    FILE* const mStream;
    const char* const mName;
    std::atomic<bool> mGivenUp{false};
    std::atomic<int> mFailureError{0};
};

// Writes text to stream; when that makes the stream fail, one line on
// witness says which stream was given up and why.
void WriteOrSayGivenUp(GuardedStream& stream, GuardedStream& witness, std::string_view text);

} // namespace NuzoCommon
