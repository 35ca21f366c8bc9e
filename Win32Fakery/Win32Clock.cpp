#include "Win32Fakery/Win32Clock.h"

#include "Common/Diagnostics.h"

#include <chrono>

namespace Win32Emulation {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Genesis() {
    static const Clock::time_point genesis = Clock::now();
    return genesis;
}

// Takes the start time during static initialisation, before the application
// starts; a clock read from an earlier initialiser takes it then instead.
const Clock::time_point gGenesis = Genesis();

} // namespace

DWORD GetTickCount() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Genesis()).count();
    if (elapsed <= 0) return 0;
    if (static_cast<unsigned long long>(elapsed) >= UINT32_MAX) return UINT32_MAX;
    return static_cast<DWORD>(elapsed);
}

} // namespace Win32Emulation

Win32Emulation::DWORD timeGetTime() { return Win32Emulation::GetTickCount(); }

void OutputDebugStringA(const char* text) {
    if (text == nullptr) return;
    NuzoCommon::PrintDiagnostic("%s\n", text);
}
