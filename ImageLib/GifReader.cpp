// The GIF reader: the first image of a GIF87a or GIF89a file, with the
// transparent index of a graphic control extension before it. Colour indices
// past the file's table give transparent black, as do pixels the data does not
// reach.
#include <array>
#include <cstring>
#include <memory>

#include "ImageLib/ByteCursor.h"
#include "ImageLib/FileBytes.h"
#include "ImageLib/GifLzw.h"
#include "ImageLib/GifPixelSink.h"
#include "ImageLib/ImageLib.h"

namespace ImageLib {

namespace {

using Palette = std::array<uint32_t, 256>;

constexpr int kExtensionIntroducer = 0x21;
constexpr int kImageSeparator = 0x2C;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControlLabel = 0xF9;
constexpr int kColourTableFlag = 0x80;
constexpr int kInterlaceFlag = 0x40;

bool ReadColourTable(ByteCursor& cursor, int flags, Palette& palette) {
    palette.fill(0);
    const int entries = 1 << ((flags & 7) + 1);
    for (int i = 0; i < entries; ++i) {
        uint8_t rgb[3];
        if (!cursor.Read(rgb, 3))
            return false;
        palette[i] = 0xFF000000u | rgb[0] | (uint32_t(rgb[1]) << 8) | (uint32_t(rgb[2]) << 16);
    }
    return true;
}

// Skips data sub-blocks up to and including the zero-length terminator.
// Calls onBlock with the first block's bytes (for the graphic control).
template <typename OnFirstBlock>
bool ReadSubBlocks(ByteCursor& cursor, OnFirstBlock onFirstBlock) {
    bool first = true;
    for (;;) {
        const int length = cursor.ReadByte();
        if (length <= 0)
            return length == 0;
        uint8_t block[255];
        if (!cursor.Read(block, std::size_t(length)))
            return false;
        if (first)
            onFirstBlock(block, length);
        first = false;
    }
}

// Reads blocks up to the first image descriptor, noting the transparent
// index; false at the trailer or the end of the file.
bool FindImage(ByteCursor& cursor, int& transparentIndex) {
    for (;;) {
        const int introducer = cursor.ReadByte();
        if (introducer < 0 || introducer == kTrailer)
            return false;
        if (introducer == kImageSeparator)
            return true;
        if (introducer != kExtensionIntroducer)
            continue;
        const int label = cursor.ReadByte();
        if (label < 0)
            return false;
        const bool read = ReadSubBlocks(cursor, [&](const uint8_t* block, int length) {
            if (label == kGraphicControlLabel && length >= 4 && (block[0] & 1) != 0)
                transparentIndex = block[3];
        });
        if (!read)
            return false;
    }
}

} // namespace

Image* DecodeGIF(const uint8_t* data, std::size_t size, std::size_t maxPixels) {
    if (data == nullptr)
        return nullptr;
    ByteCursor cursor(data, size);
    uint8_t signature[6];
    if (!cursor.Read(signature, 6) ||
        (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0))
        return nullptr;
    if (!cursor.Skip(4))
        return nullptr; // logical screen width and height: not used
    const int screenFlags = cursor.ReadByte();
    if (screenFlags < 0 || !cursor.Skip(2))
        return nullptr;
    Palette globalPalette{};
    if ((screenFlags & kColourTableFlag) != 0 && !ReadColourTable(cursor, screenFlags, globalPalette))
        return nullptr;

    int transparentIndex = -1;
    if (!FindImage(cursor, transparentIndex) || !cursor.Skip(4))
        return nullptr; // no image, or no room for its left and top
    const int width = cursor.ReadUInt16();
    const int height = cursor.ReadUInt16();
    const int imageFlags = cursor.ReadByte();
    if (imageFlags < 0 || !SidesWithin(width, height, maxPixels))
        return nullptr;
    Palette localPalette{};
    const bool hasLocalTable = (imageFlags & kColourTableFlag) != 0;
    if (hasLocalTable && !ReadColourTable(cursor, imageFlags, localPalette))
        return nullptr;
    const int minCodeSize = cursor.ReadByte();
    if (minCodeSize < 2 || minCodeSize > 8)
        return nullptr;

    auto image = std::make_unique<Image>(width, height);
    GifPixelSink sink(image.get(), hasLocalTable ? localPalette : globalPalette, transparentIndex,
                      (imageFlags & kInterlaceFlag) != 0);
    DecodeGifLzw(cursor, minCodeSize, sink);
    return image.release();
}

Image* GetGIFImage(const std::string& path, std::size_t maxPixels) {
    return DecodeFile(path, &DecodeGIF, maxPixels);
}

} // namespace ImageLib
