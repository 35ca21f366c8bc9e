#pragma once
// Places a GIF's decoded colour indices into the image: left to right, rows
// top to bottom or in the four interlace passes; rows beyond the height are
// skipped. Pixels never reached keep the image's zero fill.

#include <array>
#include <cstdint>

#include "ImageLib/ImageLib.h"

namespace ImageLib {

class GifPixelSink {
public:
    // palette: 256 words, zero past the file's table; transparentIndex -1 for none.
    GifPixelSink(Image* image, const std::array<uint32_t, 256>& palette, int transparentIndex, bool interlaced);

    void Put(uint8_t index);
    // True once every row has been written.
    bool Full() const { return mRow < 0; }

private:
    void NextRow();

    Image* mImage;
    const std::array<uint32_t, 256>& mPalette;
    int mTransparentIndex;
    bool mInterlaced;
    int mPass = 0;
    int mRow = 0; // -1 when full
    int mColumn = 0;
};

} // namespace ImageLib
