#pragma once
// The one way the program reads a file it keeps for itself in the Documents
// folder (the profile, the preferences, the social session, the online
// cache, the store's queue of unfinished purchases, the content version).
// Nothing at the path is trusted: only a regular file is read, a link there
// is not followed, and a file over the owner's size cap is refused from its
// size alone, so a pipe, a device or a huge file can neither hang the start
// nor fill the memory.
//
// A file that is there but cannot be read, or whose bytes its owner finds
// damaged, is the player's data all the same: it is moved aside under a
// dated name beside it (FileBackup.h) before anything can be written in its
// place, and one log line names the file, the reason and where it went.

#include "Common/RegularFile.h"

#include <cstddef>
#include <functional>
#include <string>

namespace NuzoCommon {

// Where the reader's line goes: each owner hands in its own log.
using FileLog = std::function<void(const std::string& line)>;

struct OwnFileRead {
    FileReadStatus status = FileReadStatus::kMissing;
    std::string bytes;        // the file's bytes when status is kOk
    std::string movedAsideTo; // where an unreadable file went; empty when it stayed

    bool Read() const { return status == FileReadStatus::kOk; }
};

// Reads the file when it is a regular file of at most maxBytes. Nothing
// there gives kMissing; anything else that cannot be read is moved aside
// and logged as "<path> cannot be read (<why>); <consequence>; it was kept
// as <backup>".
OwnFileRead ReadOwnFile(const std::string& path, size_t maxBytes, const std::string& consequence, const FileLog& log);

// The owner found the file's bytes damaged: moves it aside and logs
// "<path> <reason>; it was kept as <backup>" (or that it could not be
// moved). Returns the backup's path, empty when it could not be moved.
std::string KeepDamagedFileAside(const std::string& path, const std::string& reason, const FileLog& log);

} // namespace NuzoCommon
