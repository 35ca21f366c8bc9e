#pragma once
// Whether the process's address-space limit (ulimit -v, RLIMIT_AS) leaves
// the start room to run. It is checked before anything starts: short of
// address space the GL driver (Mesa's llvmpipe) does not fail but crashes.
// Its context creation frees one of its blocks twice on its way back from
// a failed allocation, its shader compiler aborts ("Unable to allocate
// section memory") and its drawing dies of a segmentation fault; no catch
// can help. A start refused here ends with the reason instead.
//
// What a start maps grows with its threads, each with its stack (8 MiB)
// and, once it allocates, the C library's heap arena (64 MiB): an image
// decoder for each core the process may use (its CPU affinity), and for
// each of the renderer's rasterizer threads a rasterizer and a compute
// thread. llvmpipe starts a rasterizer for each core from two cores on and
// none on one core, or LP_NUM_THREADS of them when that variable holds a
// number, and never more than 32. Measured on Debian 12 (Mesa 22.3, glibc
// 2.36) on 1 to 8 cores and with LP_NUM_THREADS from 0 to 32, headless and
// in a window, the largest address space a start reached lay 87 to 123 MiB
// below the figure of StartAddressSpaceMiB (with 32 renderer threads on 8
// cores, 891 MiB: past eight arenas a core of the machine the C library
// shares them). Under a limit below its peak a start may fail or crash, and
// was seen to as close as 5 MiB under it.
//
// More cores than were measured: the figure is extrapolated, and a limit
// below it is warned of, not refused.

#include <cstdint>
#include <string>

namespace Nuzo {

inline constexpr uint64_t kStartAddressSpaceBaseMiB = 640;
inline constexpr uint64_t kAddressSpacePerDecoderMiB = 72;
inline constexpr uint64_t kAddressSpacePerRendererThreadMiB = 144;
// llvmpipe's own limit on its rasterizer threads.
inline constexpr int kRendererThreadCap = 32;
// The most cores the figure was measured on.
inline constexpr int kAddressSpaceMeasuredCores = 8;

// The rasterizer threads llvmpipe starts in a process that may use this
// many cores, given the value of LP_NUM_THREADS (null when unset). As the
// renderer reads it: a number in C notation (decimal, 0x hex, 0 octal)
// with anything after it ignored, the default when it starts with no
// digits, a negative number meaning the cap.
int RendererThreadCount(int cores, const char* lpNumThreads);

// The address space in MiB a start needs with a decoder for each of these
// cores and this many rasterizer threads.
uint64_t StartAddressSpaceMiB(int cores, int rendererThreads);

// What a limit means for the start: a refusal when it cannot go on, a
// warning when the limit is below a figure extrapolated past the cores
// measured; both empty when the limit leaves it room.
struct AddressSpaceVerdict {
    std::string refusal;
    std::string warning;
};

AddressSpaceVerdict CheckAddressSpace(uint64_t limitBytes, int cores, int rendererThreads);

// The same for this process: its own limit, the cores it may use and the
// renderer threads its environment asks for.
AddressSpaceVerdict CheckThisProcessAddressSpace();

} // namespace Nuzo
