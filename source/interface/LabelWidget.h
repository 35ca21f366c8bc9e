#pragma once
// One line of text in one font and colour (colour 0, opaque black unless the
// owner sets it), placed inside the rectangle by a horizontal and a vertical
// alignment and insets, faded by the control's opacity. The text is not
// clipped to the rectangle.

#include <string>

#include "NuzoAppFramework/widgets/Insets.h"
#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class Font;

class LabelWidget : public InterfaceControl {
public:
    LabelWidget(const std::wstring& text, Font* font);
    ~LabelWidget() override;

    void Draw(Graphics* g) override;

    void SetInsets(const Insets& insets) { mInsets = insets; }
    // Fits the rectangle to the text and insets, at (0, 0): the owner places
    // the label afterwards.
    void SizeToFit();

    std::wstring mText;
    Font* mFont;           // not owned
    int mHAlignment = -1;  // -1 left, 0 centred, 1 right; other values x 0
    int mVAlignment = -1;  // -1 top, 0 centred, 1 bottom; other values baseline at y 0
    Insets mInsets;

private:
    int TextX(int textWidth) const;
    int Baseline() const;
};

}  // namespace Nuzo
