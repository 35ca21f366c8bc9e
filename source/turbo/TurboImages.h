#pragma once
// The one-minute board's images picked by a number: gems by colour and the
// multiplier numbers by multiplier. Each lookup goes through a table of the
// named images, so a number outside the table gives null (drawn as nothing)
// instead of a neighbouring image.

namespace Nuzo {

class Image;

// Plain gem strip of colour 0-6.
Image* TurboGemImage(int color);
// The shrinking strip of a gem being removed, colour 0-6.
Image* TurboGemShrinkImage(int color);
// The star gem strip of colour 0-6.
Image* TurboStarGemImage(int color);
// The multiplier gem (puck) of colour 0-6.
Image* TurboMultiplierGemImage(int color);
// "1X" to "8X" for a multiplier of 1 to 8.
Image* TurboMultiplierNumberImage(int multiplier);
// The same numbers for the Doz'a Ziz puck.
Image* TurboLasercatNumberImage(int multiplier);

} // namespace Nuzo
