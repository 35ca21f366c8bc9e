#pragma once
// Small pieces the offline screens share: their pill buttons, and the
// removal of every child when a screen is destroyed.

namespace Nuzo {

class ButtonListener;
class PodSmallButton;
class Widget;

// A small pill button of the screens' strip and ring, in the cel given.
PodSmallButton* NewSmallPill(int id, int cel, const wchar_t* label, ButtonListener* listener);

// Removes every child of the screen and deletes it.
void DeleteAllChildren(Widget& screen);

} // namespace Nuzo
