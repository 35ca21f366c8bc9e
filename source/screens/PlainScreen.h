#pragma once
// A screen that holds a slot until its own screen is built: a coloured panel
// with its name in the middle. A tap can lead somewhere (the online hub's
// stand-in leads back to the main menu, so no state is a dead end).

#include "NuzoAppFramework/geometry/Color.h"
#include "source/interface/InterfaceWidget.h"

#include <functional>
#include <string>

namespace Nuzo {

class PlainScreen : public InterfaceWidget {
public:
    PlainScreen(InterfaceTransactionHost* app, std::wstring title, Color panel, std::function<void()> onTap = {});

    void Draw(Graphics* g) override;
    void TouchEnded(_Touch* touch) override;

    const std::wstring& Title() const { return mTitle; }

private:
    std::wstring mTitle;
    Color mPanel;
    std::function<void()> mOnTap;
};

} // namespace Nuzo
