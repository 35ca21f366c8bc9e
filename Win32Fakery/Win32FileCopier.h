#pragma once
// The byte copy behind CopyFileA: complete or nothing.

#include "Common/RegularFile.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Win32Emulation {

// Copies a regular source file to the target through a temporary file in the
// target's folder, which is renamed over the target only once every byte is
// written and synced. The copy gets mode 0600 and takes no more blocks than
// the source holds: the source's holes, and its blocks of zeros, stay holes.
// Any failure removes the temporary file and leaves the target as it was.
//
// A source larger than maxBytes is refused from its size before a byte is
// copied (kTooLarge in *status, with the oversize line of Common/RegularFile.h,
// as when such a file is read); *status says why any other copy failed to
// begin, kOk otherwise.
bool CopyRegularFile(const std::string& source, const std::string& target,
                     uint64_t maxBytes = std::numeric_limits<uint64_t>::max(),
                     NuzoCommon::FileReadStatus* status = nullptr);

} // namespace Win32Emulation
