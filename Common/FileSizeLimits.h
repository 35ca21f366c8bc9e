#pragma once
// The byte limit of each kind of file the program reads from outside it,
// in one table: the readers of RegularFile.h hold a file's size against its
// kind's limit before a byte is read, and a larger file is refused with the
// line "<path>: too large: N bytes, at most M". The game's own kinds (the
// more-games feed) take their limits beside their readers, in the same form.
// The pictures' limit follows from the pixels a picture may have
// (ImageLib.h).
//
// Each limit is well above the largest file of its kind the bundle holds (in
// brackets), and low enough that a reader holding a few times the file in
// memory stays far below the address space a start needs.

#include <cstdint>

namespace NuzoCommon {

inline constexpr uint64_t kMaxManifestFileBytes = uint64_t{1} << 20;       // resources.xml [6,879 bytes]
inline constexpr uint64_t kMaxTextFileBytes = uint64_t{256} << 10;         // properties files [115 bytes]
inline constexpr uint64_t kMaxFontDescriptorFileBytes = uint64_t{1} << 20; // font descriptors [6,464 bytes]
inline constexpr uint64_t kMaxFontFileBytes = uint64_t{4} << 20;           // binary fonts, width tables [none]
// A sound is read whole into memory (CAF and WAV, music too).
inline constexpr uint64_t kMaxSoundFileBytes = uint64_t{64} << 20;         // music [705,668 bytes]

} // namespace NuzoCommon
