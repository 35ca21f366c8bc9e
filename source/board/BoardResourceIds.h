#pragma once
// Sound and font identifiers the board plays and shows. They stand in for the
// generated resource tables until those exist; the only fixed rule is that
// SOUND_COMBO_1 to SOUND_COMBO_6 are consecutive.

namespace Nuzo {

enum BoardSoundId : int {
    SOUND_SELECT = 1,
    SOUND_BAD,
    SOUND_CLICK,
    SOUND_GO,
    SOUND_WARNING,
    SOUND_TIME_UP,
    SOUND_LEVEL_COMPLETE,
    SOUND_GOOD,
    SOUND_EXCELLENT,
    SOUND_INCREDIBLE,
    SOUND_BOMB_EXPLODE,
    SOUND_TRANSFER,
    SOUND_TRANSFER_BIG,
    SOUND_MULTISHOT,
    SOUND_HYPERGEM_CREATE,
    SOUND_COMBO_1,
    SOUND_COMBO_2,
    SOUND_COMBO_3,
    SOUND_COMBO_4,
    SOUND_COMBO_5,
    SOUND_COMBO_6,
    SOUND_GEM_HIT,
    SOUND_NO_MORE_MOVES,
    SOUND_ELECTRO_START,
    SOUND_ELECTRO_PATH,
    SOUND_ELECTRO_EXPLODE,
    SOUND_HYPERGEM_DESTROYED,
};

enum BoardFontId : int {
    FONT_HUGE = 1,
    FONT_FLOAT_POINTS,
    FONT_BIG_TEXT,
};

} // namespace Nuzo
