#pragma once
// Draws a proxy widget on its behalf.

namespace Nuzo {

class Graphics;
class ProxyWidget;

class ProxyWidgetListener {
public:
    virtual void DrawProxyWidget(Graphics* g, ProxyWidget* proxyWidget) = 0;

protected:
    // Listeners are never deleted through this interface.
    ~ProxyWidgetListener() = default;
};

} // namespace Nuzo
