#pragma once
// A widget whose drawing is done by its listener.

#include "NuzoAppFramework/widgets/ProxyWidgetListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class ProxyWidget : public Widget {
public:
    explicit ProxyWidget(ProxyWidgetListener* listener) : mListener(listener) {}
    ~ProxyWidget() override;

    void Draw(Graphics* g) override;

    ProxyWidgetListener* mListener;  // not owned; null draws nothing
};

}  // namespace Nuzo
