/*
 * Holds the gem colour table and its bounded lookup: colour -1 reads entry 0, 6 reads entry 7, and
 * 7 falls back to entry 0.
 */
#include "source/turbo/TurboColors.h"

namespace Nuzo {

const Color gAllGemColors[8] = {
    Color(255, 255, 255), Color(255, 255, 0), Color(255, 255, 255), Color(0, 128, 255),
    Color(255, 0, 0),     Color(255, 0, 255), Color(255, 128, 0),   Color(0, 255, 0),
};

const Color& AllGemColorOf(int color) { return color >= -1 && color <= 6 ? gAllGemColors[color + 1] : gAllGemColors[0]; }

} // namespace Nuzo
