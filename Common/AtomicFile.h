#pragma once
// Writing files so that a crash or a full disk never leaves half of one: the
// bytes go to a temporary file beside the target, every write is checked, the
// data is synced, and only then is it renamed over the target.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace NuzoCommon {

// Writes every byte to the descriptor, retrying short and interrupted writes;
// false on any error.
bool WriteAllBytes(int fd, const void* data, size_t size);

// Replaces the file with the bytes (a new file gets the mode); false on any
// error, with the previous file left as it was and no temporary file behind.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, mode_t mode = 0600);

// Removes the temporary files ("<name>.tmp.XXXXXX", regular files only) that
// writes of a run killed half-way left in the folder; links, folders and
// other names stay. Only for a folder no write is under way in (at start-up).
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder);

} // namespace NuzoCommon
