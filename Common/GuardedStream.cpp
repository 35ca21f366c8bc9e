#include "Common/GuardedStream.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace NuzoCommon {

GuardedStream::Outcome GuardedStream::Write(std::string_view text) {
    if (mGivenUp.load()) return Outcome::GivenUp;
    if (text.empty()) return Outcome::Written;
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), mStream) == text.size() && std::fflush(mStream) == 0;
    if (written) return Outcome::Written;
    const int error = errno != 0 ? errno : EIO;
    // Several threads may fail at once; the first to give the stream up
    // reports it.
    if (mGivenUp.exchange(true)) return Outcome::GivenUp;
    mFailureError.store(error);
    // What stdio still holds of the failed text is dropped, so that the
    // flush at exit does not try it again; under the stream's lock, as
    // another thread may be writing to it at this moment.
    flockfile(mStream);
    __fpurge(mStream);
    funlockfile(mStream);
    return Outcome::FailedNow;
}

void WriteOrSayGivenUp(GuardedStream& stream, GuardedStream& witness, std::string_view text) {
    if (stream.Write(text) != GuardedStream::Outcome::FailedNow) return;
    const std::string note = std::string("zororare: cannot write to ") + stream.Name() + " (" +
                             std::strerror(stream.FailureError()) + "); nothing more is written there\n";
    witness.Write(note);
}

} // namespace NuzoCommon
