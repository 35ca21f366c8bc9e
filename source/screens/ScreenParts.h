#pragma once
// Small pieces the offline screens share: their pill buttons, the sheet
// that tells one thing with a single OK, and the removal of every child when
// a screen is destroyed.

#include <string>

namespace Nuzo {

class ButtonListener;
class DialogHost;
class DialogListener;
class PodSmallButton;
class Widget;

// A small pill button of the screens' strip and ring, in the cel given.
PodSmallButton* NewSmallPill(int id, int cel, const wchar_t* label, ButtonListener* listener);

// Presents a sheet with the text and one OK (the cancel button).
void PresentOkSheet(int sheetId, DialogListener* listener, DialogHost* host, bool alternateStyle,
                    const std::wstring& text);

// Removes every child of the screen and deletes it.
void DeleteAllChildren(Widget& screen);

} // namespace Nuzo
