#pragma once
// Which running copy took a Documents folder last, kept in the folder
// itself (its file "last_holder"). The lock on a folder ends with the copy
// that held it; this mark stays. A copy whose folder was replaced under it
// reads it before it takes the folder now at the path: one that another
// copy took after this copy started holds that copy's saves (its earnings
// waiting for the server among them), whether that copy still runs or not,
// and is never this copy's to write over.

#include <string>
#include <sys/types.h>

namespace Nuzo {

// One run of the program: the boot it runs in and its process, with the
// moment the process started (clock ticks since the boot, as the kernel
// keeps it: no clock setting or suspend moves it).
struct RunIdentity {
    std::string boot;
    pid_t process = 0;
    unsigned long long started = 0;
};

// This process's run; an empty boot when the kernel does not say.
RunIdentity ThisRun();

// The file's name in the folder.
inline constexpr const char* kHolderMarkName = "last_holder";

// Writes the run as the folder's last holder (folder ends in "/"); false
// when it cannot (a read-only folder: its saves fail as well).
bool MarkHolder(const std::string& folder, const RunIdentity& run);

// What the folder's mark says of its last holder, as seen by run.
struct HolderMark {
    enum class Taken {
        // No mark that can be read (a folder made afresh, or a copy of one
        // from before the mark): no copy is known to have taken it.
        Unknown,
        // By this run itself (a copy of its own folder), or by a run that
        // started before it (in another boot too).
        NotSinceThisRun,
        // By another run that started after this one (or in the same tick).
        SinceThisRun,
    };
    Taken taken = Taken::Unknown;
    pid_t process = 0;
};
HolderMark ReadHolderMark(const std::string& folder, const RunIdentity& run);

} // namespace Nuzo
