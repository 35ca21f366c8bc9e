#pragma once
// The Win32 types, constants and find records used by the emulation layer,
// written from what its callers expect. Wide strings are 32-bit characters.

#include <cstdint>

namespace Win32Emulation {

using BOOL = int;
using DWORD = uint32_t;
using UINT = unsigned int;
using HANDLE = void*;

// The invalid search handle: all bits set.
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~uintptr_t{0});

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_DEVICE = 0x40;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

// Longest name a find record or temporary-file name holds, terminator
// included.
constexpr int kMaxPathChars = 1024;

// 100-nanosecond units since 1 January 1601, split in two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// The find record; the narrow and wide forms differ only in their names'
// character type.
template <class Char>
struct FindRecord {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    Char cFileName[kMaxPathChars];
    Char cAlternateFileName[14];
};

using _WIN32_FIND_DATAA = FindRecord<char>;
using _WIN32_FIND_DATAW = FindRecord<wchar_t>;
using WIN32_FIND_DATAA = _WIN32_FIND_DATAA;
using WIN32_FIND_DATAW = _WIN32_FIND_DATAW;

} // namespace Win32Emulation
