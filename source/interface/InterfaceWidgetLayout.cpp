// InterfaceWidget: the static helpers that stack controls down or up a
// column, with a rectangle as the layout cursor.

#include <algorithm>

#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

void InterfaceWidget::LayoutWidgetBelow(Widget* w, TRect<int>& r) {
    w->Resize(r.mX, r.mY, r.mWidth, w->mHeight);
    r.mY += w->mHeight;
    r.mHeight = 0;
}

void InterfaceWidget::LayoutWidgetAbove(Widget* w, TRect<int>& r) {
    // Moves up first, because Resize takes the top edge: from y 200 a widget 30 high is placed at
    // 170.
    r.mY -= w->mHeight;
    w->Resize(r.mX, r.mY, r.mWidth, w->mHeight);
    r.mHeight = 0;
}

void InterfaceWidget::LayoutWidgetBelowCustomPosition(Widget* w, TRect<int>& r, const int& x, const int& advance,
                                                      const int& width, const int& height) {
    r.mX = x;
    r.mWidth = width;
    r.mHeight = height;
    w->Resize(r);
    // The advance is independent of the height: after a widget 40 high, 50 leaves a gap of 10 and
    // 30 makes the next one overlap by 10.
    r.mY += advance;
    r.mHeight = 0;
}

void InterfaceWidget::LayoutWidgetsBelow(Widget* w1, int width1, Widget* w2, TRect<int>& r) {
    const int h = std::max(w1->mHeight, w2->mHeight);
    // With heights 20 and 30 and the cursor at y 100, w1 goes to 105, w2 to 100 and the cursor to
    // 130.
    w1->Resize(r.mX, r.mY + (h - w1->mHeight) / 2, width1, w1->mHeight);
    w2->Resize(r.mX + width1, r.mY + (h - w2->mHeight) / 2, r.mWidth - width1, w2->mHeight);
    r.mY += h;
    r.mHeight = 0;
}

void InterfaceWidget::LayoutWidgetsAbove(Widget* w1, Widget* w2, TRect<int>& r) {
    const int h = std::max(w1->mHeight, w2->mHeight);
    r.mY -= h;
    w1->Resize(r.mX, r.mY, r.mWidth / 2, h);
    w2->Resize(r.mX + r.mWidth / 2, r.mY, r.mWidth / 2, h);
    r.mHeight = 0;
}

} // namespace Nuzo
