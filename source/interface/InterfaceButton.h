#pragma once
// The base of the game's animated buttons (every pod button): a push button
// with the same fade and slide motions as the animated controls. While it
// slides it takes no press and no release, so a moving button reports no
// click; touches are accepted again on the tick after it comes to rest.

#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "source/interface/InterfaceMotion.h"

namespace Nuzo {

class InterfaceButton : public ButtonWidget, public InterfaceMotion {
public:
    InterfaceButton(int id, ButtonListener* listener);
    ~InterfaceButton() override;

    using ButtonWidget::MouseDown;
    using ButtonWidget::MouseUp;

    // The button update, then one motion tick while visible. On the first
    // tick after the last step the slide is over: the position keys go.
    void Update() override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int button, int clicks) override;

    // True while position keys exist, that is while a slide is under way.
    bool IsMoving() const;
    // Drops the slide: no position keys, no motion left.
    void ClearPositionTwerp();
    void MoveCentered(int x, int y);
    void ResizeCentered(int cx, int cy, int width, int height);

    void SetLayoutWidthFactor(float factor) { mLayoutWidthFactor = factor; }
    // The button's share of a row: (int)(rowWidth x factor).
    int GetLayoutWidth(int rowWidth) const;

    // A whole row unless layout code says otherwise.
    float mLayoutWidthFactor = 1.0f;
};

} // namespace Nuzo
