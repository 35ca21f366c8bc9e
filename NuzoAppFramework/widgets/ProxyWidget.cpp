/*
 * Passes itself to the listener, so one listener can serve several proxies.
 */
#include "NuzoAppFramework/widgets/ProxyWidget.h"

namespace Nuzo {

ProxyWidget::~ProxyWidget() = default;

void ProxyWidget::Draw(Graphics* g) {
    if (mListener != nullptr)
        mListener->DrawProxyWidget(g, this);
}

}  // namespace Nuzo
