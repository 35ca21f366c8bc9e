#pragma once
// The gem colour tables, indexed by gem colour number (0-6, 7 black). Gems of
// other numbers (the hyper cube's 10) reach these tables when two hyper cubes
// meet; the lookups below answer those with white instead of reading past the
// end, so every caller goes through them rather than indexing the arrays.

#include "NuzoAppFramework/geometry/Color.h"

namespace Nuzo {

extern const Color gOrigGemColors[8];
extern Color gGemColors[8];          // working copy; each classic board restores it
extern const Color gPointColors[10]; // floating points
extern const Color gElectColors[10]; // lightning

// Copies gOrigGemColors into gGemColors.
void ResetGemColors();

const Color& GemColorOf(int color);
const Color& PointColorOf(int color);
const Color& ElectColorOf(int color);

} // namespace Nuzo
