#pragma once
// Directory enumeration with the Win32 find calls. A pattern is a directory
// path, a '/', and an fnmatch name pattern ("*.*" and "" mean "*"); "*"
// also yields "." and "..". Entries are examined with lstat, so a symbolic
// link is reported as itself, with FILE_ATTRIBUTE_REPARSE_POINT, and is never
// followed: a walk that honours the attribute cannot leave its folder.

#include "Win32Fakery/Win32Types.h"

namespace Win32Emulation {

// A search handle with the first match in the record, or
// INVALID_HANDLE_VALUE: for a pattern without a '/', a folder that cannot be
// opened, or no match (then errno is ENOENT).
HANDLE FindFirstFileA(const char* pattern, _WIN32_FIND_DATAA* record);
HANDLE FindFirstFileW(const wchar_t* pattern, _WIN32_FIND_DATAW* record);

// The next match in directory order; false when there is none, or for a
// null record or an invalid handle.
BOOL FindNextFileA(HANDLE search, _WIN32_FIND_DATAA* record);
BOOL FindNextFileW(HANDLE search, _WIN32_FIND_DATAW* record);

// Ends the search; false for an invalid or null handle.
BOOL FindClose(HANDLE search);

} // namespace Win32Emulation
