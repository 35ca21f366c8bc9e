#include "source/turbo/TurboTimerLabel.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"

#include <vector>

namespace Nuzo {

TurboTimerLabel::TurboTimerLabel() : LabelWidget(L"", FONT_TIMER) {
    SetInsets(Insets(7, 0, 0, 0));
    mHAlignment = 0;
    mVAlignment = 0;
}

void TurboTimerLabel::Draw(Graphics* g) {
    if (mText.find(L'\n') == std::wstring::npos || mFont == nullptr) {
        LabelWidget::Draw(g);
        return;
    }
    const std::wstring whole = mText;
    std::vector<std::wstring> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = whole.find(L'\n', start);
        lines.push_back(whole.substr(start, end == std::wstring::npos ? end : end - start));
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    // In landscape the label sits right under the HINT button: the lines
    // go down from there rather than up over the button.
    const int lineHeight = mFont->GetHeight();
    int y = 0;
    for (const std::wstring& line : lines) {
        mText = line;
        g->Translate(0, y);
        LabelWidget::Draw(g);
        g->Translate(0, -y);
        y += lineHeight;
    }
    mText = whole;
}

} // namespace Nuzo
