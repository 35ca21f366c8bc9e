#pragma once
// The one-minute board's images picked by a number: gems by colour and the
// multiplier numbers by multiplier. Each lookup goes through a table of the
// named images, so a number outside the table gives null (drawn as nothing)
// instead of a neighbouring image. The plain and shrinking gems are the
// board's own (GemImages.h).

namespace Nuzo {

class Image;

// The star gem strip of colour 0-6.
Image* TurboStarGemImage(int color);
// The multiplier gem (puck) of colour 0-6.
Image* TurboMultiplierGemImage(int color);
// "1X" to "8X" for a multiplier of 1 to 8.
Image* TurboMultiplierNumberImage(int multiplier);
// The same numbers for the Doz'a Ziz puck.
Image* TurboLasercatNumberImage(int multiplier);

// An image's size, 0 for a missing one, so that layout arithmetic never
// dereferences null.
int WidthOf(const Image* image);
int HeightOf(const Image* image);

} // namespace Nuzo
