#pragma once
// Whole-file reads and atomic whole-file writes for the application's data
// files (profile, saved games). A write goes to a temporary file beside the
// target, every write is checked, the data is flushed to disk and only then
// renamed over the target: a crash or a full disk leaves the old file intact
// and the caller is told the write failed; so are standard error and the log
// (NuzoAppFramework/log/SaveFailureNotice.h).

#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"

#include <cstddef>
#include <string>

namespace Nuzo {

// The largest data file the application reads whole unless the caller gives
// a tighter limit fitting what it reads.
constexpr size_t kMaxWholeFileBytes = size_t{16} << 20;

// Reads the whole regular file; false when it is missing, no regular file
// (a pipe is never opened for a blocking read), larger than maxBytes (refused
// without reading it) or read short. A link at the path is followed only
// when links allows it and the path is outside the Documents folder.
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes = kMaxWholeFileBytes,
                   NuzoCommon::LinkPolicy links = NuzoCommon::LinkPolicy::kFollow);

// Creates the file's folder when needed and replaces the file with the bytes
// (mode 0600); false on any error, with the previous file left as it was.
// unsaved names what the bytes hold that the file does not, for a failure
// to say what is lost (SaveOwnFile).
bool WriteWholeFileAtomically(const std::string& path, const void* data, unsigned long size,
                              const std::string& unsaved = kUnsavedChanges);

} // namespace Nuzo
