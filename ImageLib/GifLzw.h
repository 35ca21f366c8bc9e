#pragma once
// The GIF variant of LZW: variable-width codes (least significant bit first)
// read from length-prefixed data sub-blocks, a clear code and an end code.

#include "ImageLib/ByteCursor.h"
#include "ImageLib/GifPixelSink.h"

namespace ImageLib {

// Decodes from the cursor (just after the minimum code size byte) into the
// sink until the end code, a bad code, a full table, the end of the data or a
// full image. minCodeSize must be 2 to 8.
void DecodeGifLzw(ByteCursor& cursor, int minCodeSize, GifPixelSink& sink);

} // namespace ImageLib
