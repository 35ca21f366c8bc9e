/*
 * Fills its whole area with one colour, centres the title across it once a font is there, and runs
 * an optional callback when a touch ends.
 */
#include "source/screens/PlainScreen.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"

#include <utility>

namespace Nuzo {

PlainScreen::PlainScreen(InterfaceTransactionHost* app, std::wstring title, Color panel, std::function<void()> onTap)
    : InterfaceWidget(app), mTitle(std::move(title)), mPanel(panel), mOnTap(std::move(onTap)) {}

void PlainScreen::Draw(Graphics* g) {
    g->SetColor(mPanel);
    g->FillRect(0, 0, mWidth, mHeight);
    // The game's fonts exist only once loading has filled the resource table.
    Font* font = FONT_BIG_TEXT;
    if (font == nullptr) return;
    g->SetFont(font);
    g->SetColor(Color(255, 255, 255));
    g->DrawString(mTitle, (mWidth - font->StringWidth(mTitle)) / 2, mHeight / 2);
}

void PlainScreen::TouchEnded(_Touch* touch) {
    InterfaceWidget::TouchEnded(touch);
    // The base class handles the touch first. The callback is tested because calling an empty
    // std::function throws, and a disabled screen ignores the tap.
    if (mOnTap && !mDisabled) mOnTap();
}

} // namespace Nuzo
