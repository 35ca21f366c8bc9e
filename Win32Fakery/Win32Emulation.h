#pragma once
// The whole Win32 emulation layer: file, directory, temporary-file and clock
// calls with their Win32 names on POSIX.

#include "Win32Fakery/Win32Clock.h"
#include "Win32Fakery/Win32Files.h"
#include "Win32Fakery/Win32Find.h"
#include "Win32Fakery/Win32TempFiles.h"
#include "Win32Fakery/Win32Types.h"
