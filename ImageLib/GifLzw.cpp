#include "ImageLib/GifLzw.h"

#include <array>
#include <memory>

namespace ImageLib {

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;

// Reads codes bit by bit from the data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(ByteCursor& cursor) : mCursor(cursor) {}

    // The next code of the given width, or -1 when the data ends.
    int Read(int width) {
        while (mBitCount < width) {
            const int byte = NextByte();
            if (byte < 0)
                return -1;
            mBits |= uint32_t(byte) << mBitCount;
            mBitCount += 8;
        }
        const int code = static_cast<int>(mBits & ((1u << width) - 1u));
        mBits >>= width;
        mBitCount -= width;
        return code;
    }

private:
    int NextByte() {
        if (mBlockLeft == 0) {
            const int length = mCursor.ReadByte();
            if (length <= 0)
                return -1; // end of file, or the zero-length terminator
            mBlockLeft = length;
        }
        --mBlockLeft;
        return mCursor.ReadByte();
    }

    ByteCursor& mCursor;
    int mBlockLeft = 0;
    uint32_t mBits = 0;
    int mBitCount = 0;
};

// The string table: each code is a previous code plus one byte. Strings are
// at most kMaxCodes long, so one fixed stack holds any of them.
class StringTable {
public:
    explicit StringTable(int clearCode) {
        for (int code = 0; code < clearCode; ++code) {
            mPrefix[code] = -1;
            mSuffix[code] = static_cast<uint8_t>(code);
            mFirst[code] = static_cast<uint8_t>(code);
        }
    }

    void Add(int code, int prefix, uint8_t byte) {
        mPrefix[code] = static_cast<int16_t>(prefix);
        mSuffix[code] = byte;
        mFirst[code] = mFirst[prefix];
    }

    uint8_t First(int code) const { return mFirst[code]; }

    // Writes the string of code, first byte first.
    void Output(int code, GifPixelSink& sink) {
        int length = 0;
        for (int at = code; at >= 0 && length < kMaxCodes; at = mPrefix[at])
            mStack[length++] = mSuffix[at];
        while (length > 0)
            sink.Put(mStack[--length]);
    }

private:
    std::array<int16_t, kMaxCodes> mPrefix{};
    std::array<uint8_t, kMaxCodes> mSuffix{};
    std::array<uint8_t, kMaxCodes> mFirst{};
    std::array<uint8_t, kMaxCodes> mStack{};
};

} // namespace

void DecodeGifLzw(ByteCursor& cursor, int minCodeSize, GifPixelSink& sink) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeReader reader(cursor);
    auto table = std::make_unique<StringTable>(clearCode);
    int width = minCodeSize + 1;
    int nextFree = clearCode + 2;
    int previous = -1;

    while (!sink.Full()) {
        const int code = reader.Read(width);
        if (code < 0 || code > nextFree || code == endCode)
            return;
        if (code == clearCode) {
            width = minCodeSize + 1;
            nextFree = clearCode + 2;
            previous = -1;
            continue;
        }
        if (nextFree == kMaxCodes)
            return; // the table is full and no clear code came
        if (previous < 0) {
            if (code >= clearCode)
                return; // only a literal can follow a reset
            table->Output(code, sink);
            previous = code;
            continue;
        }
        const uint8_t first = code == nextFree ? table->First(previous) : table->First(code);
        table->Add(nextFree, previous, first);
        table->Output(code, sink);
        ++nextFree;
        if (nextFree == (1 << width) && width < kMaxCodeWidth)
            ++width;
        previous = code;
    }
}

} // namespace ImageLib
