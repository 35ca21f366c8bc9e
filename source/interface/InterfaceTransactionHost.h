#pragma once
// What a screen needs of the application during interface transactions: the
// count of open transaction timers, the widget manager that shows screens,
// and the orientation test. The game's application class implements it
// (its OrientationIsLandscape override answers for both of its bases);
// tests implement it with a small fake.
//
// The application keeps the count: InterfaceTransactionUp when a screen's
// timer opens, InterfaceTransactionDown when it runs out. When the count is
// back at 0 the application ends the transaction on every screen. Each
// screen holds at most one count at a time.

#include "NuzoAppFramework/widgets/Touch.h"

namespace Nuzo {

class InterfaceWidget;
class WidgetManager;

class InterfaceTransactionHost {
public:
    virtual void InterfaceTransactionUp(InterfaceWidget* screen) = 0;
    virtual void InterfaceTransactionDown(InterfaceWidget* screen) = 0;
    virtual WidgetManager* GetWidgetManager() = 0;
    virtual bool OrientationIsLandscape(UI_ORIENTATION orientation) = 0;

protected:
    ~InterfaceTransactionHost() = default;
};

} // namespace Nuzo
