#pragma once
// The boards write their score, level and clock in white straight on the
// level backdrop: in the band above the grid when upright, in the column
// left of it when turned. There the backdrop is shaded, as deep as the
// scene's lightest pixel in that stretch needs for white text to read well,
// and the shade fades out toward the grid. Dark scenes keep their colours.

#include <cairo.h>

namespace AssetGen {

// Shades the backdrop painted on the image surface of cr (width x height;
// wider than high is the turned screen).
void ShadeUnderBoardTexts(cairo_t* cr, int width, int height);

} // namespace AssetGen
