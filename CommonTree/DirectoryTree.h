#pragma once
// Whole-folder operations of the NuzoCommon set, walking folders with the
// Win32 find calls of the emulation layer (so they build as their own
// library, CommonTree, above it). Symbolic links are never followed: the
// walk sees them as reparse points.

#include <cstdint>
#include <functional>
#include <string>

namespace NuzoCommon {

// True when an entry (file or folder) exists at the path. The path needs a
// folder part: a bare name without any '/' is never found.
bool FileExists(const std::wstring& path);

// Copies every file and folder of the source into the target, creating it.
// Stops with false at the first failure, at a device or at a symbolic link;
// what was copied before stays. A missing source gives false and creates no
// target. Files of the target with the same name are overwritten.
bool CopyDirectory(const std::string& source, const std::string& target);
bool CopyDirectory(const std::wstring& source, const std::wstring& target);

// The byte limit of a file of the given name (its kind's limit).
using SizeLimitOfFile = std::function<uint64_t(const std::string& fileName)>;

// CopyDirectory for files from outside the program: each file is held to the
// limit of its kind from its size before a byte is copied. A larger file is
// not copied, the oversize log says so as when one is read ("<path>: too
// large: N bytes, at most M"), and the copy goes on without it.
bool CopyDirectoryWithinLimits(const std::string& source, const std::string& target,
                               const SizeLimitOfFile& limitOf);

// Removes everything inside the folder and keeps the folder itself. A
// symbolic link inside is removed as a link; what it points to is never
// touched. Paths shorter than two characters are refused. The walk goes on
// past a failure and reports false at the end.
bool ClearDir(const std::string& folder);

} // namespace NuzoCommon
