/*
 * Each function returns a complete file as a byte string, and only WriteFiles touches the disk.
 * PNG output reaches the string through libpng write callbacks, JPEG output through a memory
 * buffer that is copied and freed. GIF output is assembled by GifBytes, which takes its table
 * flags from GifTableBits and its pixel codes from GifImageData, where a CodeWriter packs the
 * bits. Sizes of the pixel vectors are not checked here, so callers must pass enough data for the
 * width and height they give.
 */
#include "tests/ImageLib/ImageFileBuilders.h"

#include <cstdio>
#include <jpeglib.h>
#include <map>
#include <png.h>
#include <stdexcept>
#include <utility>

#include "tests/support/TempDir.h"

namespace ZrTest {

namespace {

// libpng hands back the pointer registered with png_set_write_fn, here the output string. The
// length is passed explicitly because PNG data contains zero bytes.
void AppendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Passing a null flush function would make libpng fall back to its default, which treats the I/O
// pointer as a FILE. The pointer is a string here, so an empty function must be given.
void NoFlush(png_structp) {}

// Low byte first, as TGA and GIF store it: 300 becomes 2C 01. Bits above the sixteenth are
// dropped.
void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Writes LZW codes least significant bit first into sub-blocks of 255 bytes.
class CodeWriter {
public:
    void Write(int code, int width) {
        // At most 7 bits are left over from the previous call, so a 12-bit code brings the total
        // to 19 and fits the 32-bit buffer.
        mBits |= uint32_t(code) << mBitCount;
        mBitCount += width;
        while (mBitCount >= 8) {
            mBytes += static_cast<char>(mBits & 0xFF);
            mBits >>= 8;
            mBitCount -= 8;
        }
    }
    // Call once, after the last code. A partial last byte is padded with zero bits. Codes 4, 0, 5
    // of 3 bits each make 0x144, so the bytes are 44 01 and the result is 02 44 01 00.
    std::string Finish() {
        if (mBitCount > 0)
            mBytes += static_cast<char>(mBits & 0xFF);
        std::string blocks;
        for (std::size_t at = 0; at < mBytes.size(); at += 255) {
            const std::string block = mBytes.substr(at, 255);
            blocks += static_cast<char>(block.size());
            blocks += block;
        }
        // The zero-length block ends the data; with no codes written it is the whole result.
        blocks += '\0';
        return blocks;
    }

private:
    std::string mBytes;
    uint32_t mBits = 0;
    int mBitCount = 0;
};

} // namespace

void WriteFiles(const TempDir& dir, const FileList& files) {
    for (const auto& [name, bytes] : files)
        dir.WriteFile(name, bytes);
}

std::string PngBytes(const PngSpec& spec) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error callbacks given, libpng reports a failure by jumping back here. The structs
    // are released before the failure becomes an exception.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test image");
    }
    png_set_write_fn(png, &out, &AppendToString, &NoFlush);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const Rgb& c : spec.palette)
        palette.push_back(png_color{c.r, c.g, c.b});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // The alpha list may be shorter than the palette; PNG treats the remaining entries as opaque.
    if (!spec.paletteAlpha.empty())
        png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& row : spec.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    // libpng reads one pointer per image row, so spec.rows must hold spec.height rows. It also
    // makes the Adam7 passes itself, so rows are full width for interlaced images too.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string RgbaPngBytes(int width, int height, const std::vector<uint8_t>& rgba) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    // The spec's defaults are already 8-bit RGBA, so only the size and the rows need setting. Each
    // row is a slice of width * 4 bytes.
    for (int y = 0; y < height; ++y)
        spec.rows.emplace_back(rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
    return PngBytes(spec);
}

std::string OneBitGreyPngBytes(int width, int height) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = 0; // PNG_COLOR_TYPE_GRAY
    spec.bitDepth = 1;
    // The row length rounds up to whole bytes: 9 pixels take (9 + 7) / 8 = 2.
    spec.rows.assign(std::size_t(height), std::vector<uint8_t>(std::size_t(width + 7) / 8, 0x5A));
    return PngBytes(spec);
}

std::string JpegBytes(int width, int height, const std::vector<uint8_t>& rgb, int quality) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate one and grow it as needed; the caller
    // then owns it.
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = static_cast<JDIMENSION>(width);
    jpeg.image_height = static_cast<JDIMENSION>(height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that must be set first. They also reset the
    // quality tables, so the quality follows.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(jpeg.next_scanline) * width * 3);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    // Buffer and size are final only after this call. Destroying the compressor does not release
    // the buffer, hence the copy and the free below.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string TgaBytes(int width, int height, const std::vector<uint8_t>& bgra, uint8_t depth, uint8_t descriptor) {
    // The zeros leave the ID, colour map and origin fields empty. Depth and descriptor are written
    // as given and do not convert the pixels.
    std::string out(12, '\0');
    out[2] = 2; // uncompressed true colour
    Put16(out, width);
    Put16(out, height);
    out += static_cast<char>(depth);
    out += static_cast<char>(descriptor);
    out.append(bgra.begin(), bgra.end());
    return out;
}

uint8_t GifTableBits(std::size_t entries) {
    uint8_t bits = 0;
    // Finds the exponent n for which 2 << n reaches the entry count: 4 entries give n = 1 and the
    // result 0x81, where 0x80 says that a table is present.
    while ((std::size_t(2) << bits) < entries)
        ++bits;
    return static_cast<uint8_t>(0x80 | bits);
}

std::string GifImageData(const std::vector<uint8_t>& indices, int minCodeSize) {
    // Codes below clear stand for single indices, clear resets the table and clear + 1 ends the
    // data, so new sequences start at clear + 2. With minCodeSize 2 these are 4, 5 and 6, and
    // codes start 3 bits wide.
    const int clear = 1 << minCodeSize;
    CodeWriter writer;
    std::map<std::pair<int, uint8_t>, int> table;
    int width = minCodeSize + 1;
    int next = clear + 2;
    writer.Write(clear, width);
    int prefix = -1;
    for (uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const auto found = table.find({prefix, index});
        // A known sequence is extended without writing anything; its code becomes the prefix for
        // the next index.
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.Write(prefix, width);
        table[{prefix, index}] = next++;
        // The reader adds its entry one code later, so it widens one code later.
        if (next - 1 == (1 << width) && width < 12)
            ++width;
        // Restarts before the 12-bit code space is used up. The clear code still goes out at the
        // old width, and only then do width and numbering return to their start.
        if (next == 4095) {
            writer.Write(clear, width);
            table.clear();
            width = minCodeSize + 1;
            next = clear + 2;
        }
        prefix = index;
    }
    if (prefix >= 0)
        writer.Write(prefix, width);
    writer.Write(clear + 1, width);
    return static_cast<char>(minCodeSize) + writer.Finish();
}

std::string GifBytes(const GifSpec& spec) {
    auto table = [](std::string& out, const std::vector<Rgb>& colours) {
        for (const Rgb& c : colours)
            out += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    };
    std::string out = "GIF89a";
    Put16(out, spec.width);
    Put16(out, spec.height);
    out += static_cast<char>(spec.globalTable.empty() ? 0 : GifTableBits(spec.globalTable.size()));
    out += '\0';
    out += '\0';
    table(out, spec.globalTable);
    // A character list keeps the zero bytes, where a string literal would end at the first one.
    if (spec.transparentIndex >= 0)
        out += {'\x21', '\xF9', '\x04', '\x01', '\0', '\0', static_cast<char>(spec.transparentIndex), '\0'};
    out += '\x2C';
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, spec.width);
    Put16(out, spec.height);
    uint8_t flags = spec.localTable.empty() ? 0 : GifTableBits(spec.localTable.size());
    if (spec.interlaced)
        flags |= 0x40;
    out += static_cast<char>(flags);
    table(out, spec.localTable);
    out += GifImageData(spec.indices, spec.minCodeSize);
    out += ';';
    return out;
}

} // namespace ZrTest
