/*
 * Turns a stream of palette indices into pixel words through a row and column cursor that Put
 * advances, with NextRow choosing each following row until none is left.
 */
#include "ImageLib/GifPixelSink.h"

namespace ImageLib {

namespace {

struct InterlacePass {
    int firstRow;
    int step;
};

constexpr InterlacePass kPasses[4] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

} // namespace

GifPixelSink::GifPixelSink(Image* image, const std::array<uint32_t, 256>& palette, int transparentIndex,
                           bool interlaced)
    : mImage(image), mPalette(palette), mTransparentIndex(transparentIndex), mInterlaced(interlaced) {}

void GifPixelSink::Put(uint8_t index) {
    if (Full())
        return;
    // A transparentIndex of -1 equals no byte, so every index then goes through the palette.
    const uint32_t word = index == mTransparentIndex ? 0u : mPalette[index];
    mImage->mBits[std::size_t(mRow) * std::size_t(mImage->mWidth) + std::size_t(mColumn)] = word;
    if (++mColumn == mImage->mWidth) {
        mColumn = 0;
        NextRow();
    }
}

void GifPixelSink::NextRow() {
    if (!mInterlaced) {
        mRow = mRow + 1 < mImage->mHeight ? mRow + 1 : -1;
        return;
    }
    // With height 3 the rows come as 0, 2, 1: pass 1 would start at row 4 and is passed over.
    mRow += kPasses[mPass].step;
    // A pass whose first row lies beyond the image contributes nothing.
    while (mRow >= mImage->mHeight) {
        if (++mPass == 4) {
            mRow = -1;
            return;
        }
        mRow = kPasses[mPass].firstRow;
    }
}

} // namespace ImageLib
