#pragma once
// Where a package may write. Entry names come from a downloaded file, so
// each is checked when the package is read and again when it is joined onto
// a folder: a name is a relative path of printable ASCII segments, and the
// joined path must lie inside the folder. Paths reach the file system as
// UTF-8, converted once, in one place.

#include <cstdio>
#include <optional>
#include <string>

namespace DiffArchive {

// True for a name that is not empty and not absolute, holds only printable
// ASCII other than '\' and ':', and has no empty, "." or ".." segment.
bool IsSafeEntryName(const std::wstring& name);

// The file-system path of a wide path (UTF-8).
std::string FileSystemPath(const std::wstring& path);

// The folder joined with the name, or nothing when the name is unsafe or the
// joined path would leave the folder.
std::optional<std::string> EntryPath(const std::string& folder, const std::wstring& name);

// Opens an existing regular file for reading, refusing a symbolic link as the
// last component and never waiting on a pipe; null on failure.
FILE* OpenForReadingNoFollow(const std::string& path);
// Creates or truncates a regular file for writing (mode 0600), refusing a
// symbolic link as the last component and never waiting on a pipe; null on
// failure.
FILE* OpenForWritingNoFollow(const std::string& path);

} // namespace DiffArchive
