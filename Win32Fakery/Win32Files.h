#pragma once
// Win32-named file calls on POSIX. Wide paths are 32-bit strings converted to
// UTF-8; narrow paths pass through as bytes. Failure is reported the Win32
// way, by a 0 result or a null file.

#include "Win32Fakery/Win32Types.h"

#include <cstdio>

namespace Win32Emulation {

// Removes a file or an empty directory (a symbolic link itself, never what
// it points to). True when removed or when nothing existed at the path.
BOOL DeleteFileA(const char* path);
BOOL DeleteFileW(const wchar_t* path);

// Copies a regular file's bytes. The copy is written under a temporary name
// beside the target (mode 0600) and renamed over it only when complete, so a
// failed copy never leaves a partial or truncated target. With failIfExists,
// an existing target gives false and is left alone. A source that is a
// symbolic link, a device or anything but a regular file is refused.
BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists);
BOOL CopyFileW(const wchar_t* source, const wchar_t* target, BOOL failIfExists);

// Renames the source to the target. Without MOVEFILE_REPLACE_EXISTING an
// existing target gives false; no other flag has an effect.
BOOL MoveFileExW(const wchar_t* source, const wchar_t* target, DWORD flags);

// Attributes cannot be set on this system: no effect, result 0.
BOOL SetFileAttributesA(const char* path, DWORD attributes);
BOOL SetFileAttributesW(const wchar_t* path, DWORD attributes);

// fopen of the UTF-8 path and mode; a null argument counts as empty.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);

} // namespace Win32Emulation
