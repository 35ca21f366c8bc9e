#pragma once
// Key codes read by the widgets' default key handling. No key input is
// delivered in this system; the codes keep the interface complete.

namespace Nuzo {

enum KeyCode {
    KEYCODE_UNKNOWN = 0x00,
    KEYCODE_TAB = 0x09,
    KEYCODE_SHIFT = 0x10,
};

} // namespace Nuzo
