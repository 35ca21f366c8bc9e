#include "tests/tour/ButtonReach.h"

#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace ZrTour {
namespace {

using Nuzo::Widget;
using Nuzo::WidgetManager;

// A pixel belongs to the button when hiding it changes a channel by more
// than this: the button's own paint, not its faint edge or glow.
constexpr int kDrawnThreshold = 48;
// Fewer drawn pixels than this: the button is faded out or off screen.
constexpr int kLeastDrawnPixels = 24;
// How far inside the drawn edge the edge points lie.
constexpr int kEdgeInset = 2;

struct Found {
    Nuzo::ButtonWidget* button;
    int x, y; // on the screen
};

bool Touchable(int flags) { return (flags & Nuzo::WIDGET_FLAG_HIT_TEST) != 0; }

// Walks the tree as the hit test does, with the flags it gives each widget,
// and keeps every button a touch could reach.
void CollectButtons(Widget* widget, int flags, int x, int y, std::vector<Found>& found) {
    for (Widget* child : widget->mWidgets) {
        const int childFlags = child->mFlagsMod.Apply(flags);
        if (!child->mVisible || !Touchable(childFlags)) continue;
        const int cx = x + child->mX, cy = y + child->mY;
        if (auto* button = dynamic_cast<Nuzo::ButtonWidget*>(child))
            if (button->mTouchable && !button->mDisabled) found.push_back({button, cx, cy});
        CollectButtons(child, childFlags, cx, cy, found);
    }
}

std::vector<Found> ReachableButtons(WidgetManager& manager) {
    std::vector<Found> found;
    const int flags = manager.mFlagsMod.Apply(manager.GetWidgetFlags());
    // Below a modal layer nothing is meant to be reachable: only the layer
    // and what lies above it count.
    auto first = manager.mWidgets.begin();
    if (manager.mBaseModalWidget != nullptr)
        first = std::find(manager.mWidgets.begin(), manager.mWidgets.end(), manager.mBaseModalWidget);
    if (first == manager.mWidgets.end()) first = manager.mWidgets.begin();
    for (auto it = first; it != manager.mWidgets.end(); ++it) {
        Widget* top = *it;
        const int topFlags = top->mFlagsMod.Apply(flags);
        if (!top->mVisible || !Touchable(topFlags)) continue;
        if (auto* button = dynamic_cast<Nuzo::ButtonWidget*>(top))
            if (button->mTouchable && !button->mDisabled) found.push_back({button, top->mX, top->mY});
        CollectButtons(top, topFlags, top->mX, top->mY, found);
    }
    return found;
}

bool Changed(const Nuzo::CapturedFrame& a, const Nuzo::CapturedFrame& b, int x, int y) {
    const uint8_t* p = a.PixelAt(x, y);
    const uint8_t* q = b.PixelAt(x, y);
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - q[c]) > kDrawnThreshold) return true;
    return false;
}

// The pixels a button draws, within its rectangle on the screen.
struct DrawnMask {
    int left, top, width, height;
    std::vector<bool> drawn;
    int count = 0;
    bool At(int x, int y) const {
        return x >= left && y >= top && x < left + width && y < top + height &&
               drawn[static_cast<size_t>((y - top) * width + (x - left))];
    }
};

DrawnMask MaskOf(const Found& f, const Nuzo::CapturedFrame& shown, const Nuzo::CapturedFrame& hidden) {
    DrawnMask mask;
    mask.left = std::max(0, f.x);
    mask.top = std::max(0, f.y);
    mask.width = std::max(0, std::min(shown.width, f.x + f.button->mWidth) - mask.left);
    mask.height = std::max(0, std::min(shown.height, f.y + f.button->mHeight) - mask.top);
    mask.drawn.assign(static_cast<size_t>(mask.width * mask.height), false);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            if (Changed(shown, hidden, mask.left + x, mask.top + y)) {
                mask.drawn[static_cast<size_t>(y * mask.width + x)] = true;
                ++mask.count;
            }
    return mask;
}

struct Point {
    int x, y;
};

// The centre of the drawn pixels' box and, on the lines through it, the
// drawn pixel kEdgeInset inside the first and last drawn one of each side.
std::vector<Point> ProbePoints(const DrawnMask& mask) {
    int x0 = mask.left + mask.width, y0 = mask.top + mask.height, x1 = -1, y1 = -1;
    for (int y = mask.top; y < mask.top + mask.height; ++y)
        for (int x = mask.left; x < mask.left + mask.width; ++x)
            if (mask.At(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    std::vector<Point> points;
    if (mask.At(cx, cy)) points.push_back({cx, cy});
    auto along = [&](int x, int y, int dx, int dy) {
        for (; x >= x0 && x <= x1 && y >= y0 && y <= y1; x += dx, y += dy)
            if (mask.At(x, y)) {
                const Point inside{x + dx * kEdgeInset, y + dy * kEdgeInset};
                points.push_back(mask.At(inside.x, inside.y) ? inside : Point{x, y});
                return;
            }
    };
    along(x0, cy, 1, 0);
    along(x1, cy, -1, 0);
    along(cx, y0, 0, 1);
    along(cx, y1, 0, -1);
    return points;
}

bool Within(Widget* widget, Widget* button) {
    for (Nuzo::WidgetContainer* w = widget; w != nullptr; w = w->mParent)
        if (w == button) return true;
    return false;
}

// The widget's kind and its rectangle on the screen.
std::string Describe(Widget* widget) {
    int x = 0, y = 0;
    for (Nuzo::WidgetContainer* w = widget; w != nullptr; w = w->mParent) x += w->mX, y += w->mY;
    return std::string(typeid(*widget).name()) + " at " + std::to_string(x) + "," + std::to_string(y) + " " +
           std::to_string(widget->mWidth) + "x" + std::to_string(widget->mHeight);
}

} // namespace

std::vector<MissedTap> TapsMissingTheirButtons(const Redraw& redraw) {
    WidgetManager& manager = *Nuzo::ZorORAre::Instance()->GetWidgetManager();
    std::vector<MissedTap> missed;
    const Nuzo::CapturedFrame shown = redraw();
    for (const Found& f : ReachableButtons(manager)) {
        f.button->mVisible = false;
        const Nuzo::CapturedFrame hidden = redraw();
        f.button->mVisible = true;
        const DrawnMask mask = MaskOf(f, shown, hidden);
        if (mask.count < kLeastDrawnPixels) continue;
        for (const Point& p : ProbePoints(mask)) {
            bool found = false;
            Widget* taker = manager.GetWidgetAtHelper(p.x, p.y, manager.GetWidgetFlags(), &found, nullptr, nullptr);
            if (taker != nullptr && taker->mDisabled) taker = nullptr;
            if (taker != nullptr && Within(taker, f.button)) continue;
            missed.push_back({Describe(f.button), p.x, p.y, taker != nullptr ? Describe(taker) : "nothing"});
        }
    }
    redraw();
    return missed;
}

} // namespace ZrTour
