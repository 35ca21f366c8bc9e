#include "source/app/PlainAlert.h"

#include "Common/CommonConversions.h"
#include "source/app/ZorORAre.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "Resources/Resources.h"
#include "source/interface/Alert.h"

#include <cwctype>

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

// The alert's text widget never splits a word: one wider than the box's
// text (a file's path) is given line breaks where it would pass the edge,
// after its last "/" before there when it has one, so all of it is shown.
std::wstring BreakOverlongWords(const std::wstring& text, Font& font, int width) {
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        if (std::iswspace(static_cast<wint_t>(text[i]))) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && !std::iswspace(static_cast<wint_t>(text[end]))) ++end;
        std::wstring word = text.substr(i, end - i);
        while (font.StringWidth(word) > width) {
            size_t fits = 1;
            while (fits < word.size() && font.StringWidth(word.substr(0, fits + 1)) <= width) ++fits;
            const size_t slash = word.rfind(L'/', fits - 1);
            const size_t cut = slash != std::wstring::npos && slash > 0 ? slash + 1 : fits;
            out += word.substr(0, cut) + L'\n';
            word.erase(0, cut);
        }
        out += word;
        i = end;
    }
    return out;
}

} // namespace

void PresentPlainAlert(ZorORAre& app, int dialogId, const std::wstring& heading, const std::string& body,
                       const std::wstring& button) {
    auto* alert = new Alert(dialogId, &app, &app);
    alert->SetHeadingText(heading);
    std::wstring shown = NuzoCommon::UTF8StringToWString(body);
    if (FONT_TINY_TEXT != nullptr)
        shown = BreakOverlongWords(shown, *FONT_TINY_TEXT, Alert::kBoxWidth - ALERT_INSETS.mLeft - ALERT_INSETS.mRight);
    alert->SetBodyText(AlertText(shown));
    alert->AddButton(ZorORAre::kButtonCancel, kPlainAlertButtonCel, button);
    alert->Present();
}

} // namespace Nuzo
