/*
 * Keeps one process-wide pointer to the installed platform and pumps the parts it has, in a fixed
 * order; the platform is not copied, so a new installation counts from the next read.
 */
#include "source/online/OnlinePlatform.h"

#include "source/online/coins/PlatformStore.h"
#include "source/online/net/HttpTransport.h"
#include "source/online/social/SocialClient.h"

namespace Nuzo {

namespace {
const OnlinePlatform* gOnlinePlatform = nullptr;
} // namespace

void SetOnlinePlatform(const OnlinePlatform* platform) { gOnlinePlatform = platform; }

const OnlinePlatform* GetOnlinePlatform() { return gOnlinePlatform; }

void PumpOnlineTransport() {
    if (gOnlinePlatform == nullptr) return;
    // A missing part is skipped without holding up the ones after it.
    if (gOnlinePlatform->transport != nullptr) gOnlinePlatform->transport->Pump();
    if (gOnlinePlatform->social != nullptr) gOnlinePlatform->social->pump();
    if (gOnlinePlatform->store != nullptr) gOnlinePlatform->store->Pump();
}

} // namespace Nuzo
