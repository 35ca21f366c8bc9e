#pragma once
// The content update's diagnostics go to the framework's debug output
// (standard output), never to the player or the log files.

#include "Win32Fakery/Win32Clock.h"

#include <string>

namespace DynamicContent {

inline void Report(const std::string& text) { OutputDebugStringA(text.c_str()); }

} // namespace DynamicContent
