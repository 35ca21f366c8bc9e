/*
 * Both functions allocate a sheet, fill in text and buttons, present it and keep no pointer to it.
 */
#include "source/onlinescreens/OnlineSheets.h"

#include "source/interface/ActionSheet.h"

namespace Nuzo {

namespace {

constexpr bool kOneMinuteLook = true;

} // namespace

void PresentOkSheet(int sheetId, DialogListener* listener, DialogHost* app, const std::wstring& text) {
    auto* sheet = new ActionSheet(sheetId, listener, app, kOneMinuteLook);
    sheet->SetText(text);
    // OK is set up as the cancel button, so its id is 1003, the same as a refusal on a question
    // sheet.
    sheet->SetCancelButton(kSheetButtonCancel, L"OK");
    sheet->Present();
}

void PresentQuestionSheet(int sheetId, DialogListener* listener, DialogHost* app, const std::wstring& text,
                          const std::wstring& danger, const std::wstring& cancel) {
    auto* sheet = new ActionSheet(sheetId, listener, app, kOneMinuteLook);
    sheet->SetText(text);
    sheet->SetDangerButton(kSheetButtonDanger, danger);
    sheet->SetCancelButton(kSheetButtonCancel, cancel);
    sheet->Present();
}

} // namespace Nuzo
