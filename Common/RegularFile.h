#pragma once
// Reading the player's and the bundle's files without trusting what sits at
// the path: a named pipe or a device would block a plain open or read for
// ever, a folder opens but holds no bytes, and a huge file would be read
// whole only to be thrown away. The file is opened without blocking, checked
// to be a regular file with fstat, and its size is held against a limit
// before anything is read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "Common/FileSizeLimits.h"

namespace NuzoCommon {

enum class FileReadStatus { kOk, kMissing, kNotRegularFile, kLink, kTooLarge, kUnreadable };

// Whether a symbolic link at the path itself is followed. The bundle's files
// may be links; a file the program keeps in the Documents folder never is,
// and one found there is refused (kLink) rather than read through.
enum class LinkPolicy { kFollow, kRefuse };

// The player's Documents folder (ending in "/"; empty: none). Every reader
// below refuses a link at a path inside it, whatever policy its caller
// gives, so saved games, downloaded content and the logs are read as the
// program's own files are. Set by the platform as it installs, before any
// file is read; an empty folder ends the rule.
void SetPlayerFolder(const std::string& folder);

// A read-only descriptor of the regular file at the path, or -1 with the
// reason in *status.
int OpenRegularFileForReading(const std::string& path, FileReadStatus* status = nullptr,
                              LinkPolicy links = LinkPolicy::kFollow);

// The same as a stdio stream in binary mode ("rb"), or null.
std::FILE* OpenRegularFileStream(const std::string& path, FileReadStatus* status = nullptr,
                                 LinkPolicy links = LinkPolicy::kFollow);

// Whether the readers above would open the path: a question that never
// throws or waits, whatever stands there (a link loop, a folder that may not
// be searched, a pipe). Anything but kOk counts as no file.
bool IsReadableRegularFile(const std::string& path, LinkPolicy links = LinkPolicy::kFollow);

// Reads the whole regular file when it holds at most maxBytes; a larger file
// is refused from its size alone (kTooLarge) and bytes is left empty.
FileReadStatus ReadRegularFile(const std::string& path, size_t maxBytes, std::string& bytes,
                               LinkPolicy links = LinkPolicy::kFollow);

// The one size rule for a file the program reads from outside it: the
// bundle's manifest, texts, fonts, pictures and sounds, and what a content
// update or the player leaves in the Documents folder. Each kind of file has
// a byte limit (FileSizeLimits.h), held against the size fstat gives on the
// opened file before a byte is read. A larger file is refused (kTooLarge) as
// one that cannot be used, whatever its reader then does without it, and one
// line says so through the oversize log: "<path>: too large: N bytes, at
// most M".

// A stdio stream ("rb") of the regular file at the path when it holds at
// most maxBytes; null otherwise, with the reason in *status. A link is
// followed, except inside the player's folder.
std::FILE* OpenFileWithinLimit(const std::string& path, uint64_t maxBytes, FileReadStatus* status = nullptr);

// The same as a read-only descriptor, or -1.
int OpenDescriptorWithinLimit(const std::string& path, uint64_t maxBytes, FileReadStatus* status = nullptr,
                              LinkPolicy links = LinkPolicy::kFollow);

// The whole regular file at the path when it holds at most maxBytes.
FileReadStatus ReadFileWithinLimit(const std::string& path, uint64_t maxBytes, std::string& bytes);

// Where the oversize lines go; standard output (the diagnostics channel)
// until the application hands in its log. Null goes back to that.
using OversizeLog = std::function<void(const std::string& line)>;
void SetOversizeLog(OversizeLog log);

// A stdio stream writing the player's private file at the path (mode 0600,
// also when it existed with another mode), truncated or appended to. Null
// when something other than a regular file is there: a pipe is never waited
// on, and a link there is not followed.
std::FILE* OpenPrivateFileForWriting(const std::string& path, bool append);

// A short description of a status for log lines ("not a regular file").
const char* DescribeFileReadStatus(FileReadStatus status);

} // namespace NuzoCommon
