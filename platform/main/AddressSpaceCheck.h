#pragma once
// Whether the process's address-space limit (ulimit -v, RLIMIT_AS) leaves
// the start room to run. It is checked before anything starts: short of
// address space the GL driver (Mesa's llvmpipe) does not fail but crashes.
// Its context creation frees one of its blocks twice on its way back from
// a failed allocation, and its drawing dies of a segmentation fault; no
// catch can help. A start refused here ends with the reason instead.
//
// What a start maps grows with the cores the process may use: a decoder
// and a rasterizer thread for each, each with its stack and the C library's
// heap arena. Measured on Debian 12 (Mesa 22.3, glibc 2.36), eight starts
// for each count of cores, headless and in a window, the largest address
// space a start reached was 733 MiB on one core, 984 on two, 1204 on
// three, 1420 on four, 1856 on six and 2288 on eight; the figure below
// lies 100 to 150 MiB above each. Starts under a limit were seen to fail
// up to about 130 MiB below these peaks (at 832 MiB on two cores, at 1216
// on four).

#include <cstdint>
#include <string>

namespace Nuzo {

inline constexpr uint64_t kStartAddressSpaceBaseMiB = 640;
inline constexpr uint64_t kStartAddressSpacePerCoreMiB = 224;

// The address space in MiB a start needs on this many cores.
uint64_t StartAddressSpaceMiB(int cores);

// Why a start cannot go on under an address-space limit of limitBytes on
// this many cores; empty when the limit leaves it room.
std::string AddressSpaceShortfall(uint64_t limitBytes, int cores);

// The same for this process: its own limit and the cores it may use.
std::string ThisProcessAddressSpaceShortfall();

} // namespace Nuzo
