/*
 * Stateless helpers for widgets held by raw pointer: the caller takes over the pill it gets, and a
 * screen's children are freed in one call.
 */
#include "source/screens/ScreenParts.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/PodSizedButtons.h"

namespace Nuzo {

PodSmallButton* NewSmallPill(int id, int cel, const wchar_t* label, ButtonListener* listener) {
    return new PodSmallButton(id, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, cel, label, listener);
}

void PresentOkSheet(int sheetId, DialogListener* listener, DialogHost* host, bool alternateStyle,
                    const std::wstring& text) {
    auto* sheet = new ActionSheet(sheetId, listener, host, alternateStyle);
    sheet->SetText(text);
    // Text and button are in place before the sheet is presented.
    sheet->SetCancelButton(ZorORAre::kButtonCancel, L"OK");
    sheet->Present();
}

void DeleteAllChildren(Widget& screen) {
    // Iterates over a copy, because RemoveWidget changes the screen's own list. Each child leaves
    // the tree before it is deleted, so the tree holds no dangling pointer.
    WidgetList children = screen.mWidgets;
    for (Widget* child : children) {
        screen.RemoveWidget(child);
        // Raw: children handed to the tree are freed by the screen that made them.
        delete child;
    }
}

} // namespace Nuzo
