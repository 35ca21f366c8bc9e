#include "source/app/PlainAlert.h"

#include "Common/CommonConversions.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/Alert.h"
#include "source/interface/LongWordBreaks.h"

namespace Nuzo {

namespace {

// The plain cel of the small pod buttons.
constexpr int kPlainAlertButtonCel = 0;

// The alert's text widget takes "^" for a colour mark: one from outside (a
// path, the system's reason) is written doubled, which it shows as one.
std::wstring AlertText(const std::wstring& shown) {
    std::wstring text;
    for (wchar_t c : shown) {
        if (c == L'^') text += L'^';
        text += c;
    }
    return text;
}

} // namespace

void PresentPlainAlert(ZorORAre& app, int dialogId, const std::wstring& heading, const std::string& body,
                       const std::wstring& button) {
    auto* alert = new Alert(dialogId, &app, &app);
    alert->SetHeadingText(heading);
    std::wstring shown = NuzoCommon::UTF8StringToWString(body);
    if (FONT_TINY_TEXT != nullptr)
        shown =
            BreakWordsWiderThan(shown, *FONT_TINY_TEXT, Alert::kBoxWidth - ALERT_INSETS.mLeft - ALERT_INSETS.mRight);
    alert->SetBodyText(AlertText(shown));
    alert->AddButton(ZorORAre::kButtonCancel, kPlainAlertButtonCel, button);
    alert->Present();
}

} // namespace Nuzo
