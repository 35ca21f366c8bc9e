#pragma once
// Told when an animated scroll of a scroll widget ends: either it reached its
// target or a touch interrupted it.

namespace Nuzo {

class ScrollWidget;

class ScrollWidgetListener {
public:
    virtual void ScrollTargetReached(ScrollWidget* scrollWidget) = 0;
    virtual void ScrollTargetInterrupted(ScrollWidget* scrollWidget) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~ScrollWidgetListener() = default;
};

}  // namespace Nuzo
