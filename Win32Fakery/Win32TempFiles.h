#pragma once
// Temporary folder and temporary file names of the emulation layer.

#include "Win32Fakery/Win32Types.h"

#include <string>

namespace Win32Emulation {

// Copies the per-user temporary folder (ending in '/') with its terminator
// into the buffer and returns the characters copied, terminator included.
// A buffer too short for the whole path gets nothing and the result is the
// size it would need; 0 when there is no temporary folder.
DWORD GetTempPathW(DWORD bufferLength, wchar_t* buffer);

// Creates an empty file, readable and writable by its owner only, named
// directory + prefix + six unique characters, and stores its name in result
// when given. An empty prefix is "tmp"; an empty directory is the current
// working directory; backslashes count as '/'. The file stays on disk.
BOOL GetTempFileName(const char* directory, const char* prefix, std::string* result);

// The wide form; the unique number is ignored. The buffer receives the name
// (at most 1023 characters and a terminator).
BOOL GetTempFileNameW(const wchar_t* directory, const wchar_t* prefix, UINT unique, wchar_t* buffer);

} // namespace Win32Emulation
