#pragma once
// The byte copy behind CopyFileA: complete or nothing.

#include <string>

namespace Win32Emulation {

// Copies a regular source file to the target through a temporary file in the
// target's folder, which is renamed over the target only once every byte is
// written and synced. The copy gets mode 0600. Any failure removes the
// temporary file and leaves the target as it was.
bool CopyRegularFile(const std::string& source, const std::string& target);

} // namespace Win32Emulation
