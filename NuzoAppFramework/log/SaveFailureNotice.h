#pragma once
// Saves of the application's own files (the profile, the preferences, the
// online cache, the store's queue, saved games) that fail are said where a
// player or a developer looks: on standard error and in the log, naming the
// file and the system's reason. A file whose failure was said stays silent
// while its saves keep failing (a save at every change must not fill the
// log); once a save of it succeeds the log says so, and its next failure is
// said again. Any thread may save.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace Nuzo {

// Replaces the file with the bytes atomically (Common/AtomicFile.h: a failed
// save leaves the previous file whole) and says a failure as above; false
// when the file was not written.
bool SaveOwnFile(const std::string& path, const void* data, size_t size, mode_t mode = 0600);

} // namespace Nuzo
