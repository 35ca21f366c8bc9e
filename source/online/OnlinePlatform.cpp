#include "source/online/OnlinePlatform.h"

#include "source/online/net/HttpTransport.h"

namespace Nuzo {

namespace {
const OnlinePlatform* gOnlinePlatform = nullptr;
} // namespace

void SetOnlinePlatform(const OnlinePlatform* platform) { gOnlinePlatform = platform; }

const OnlinePlatform* GetOnlinePlatform() { return gOnlinePlatform; }

void PumpOnlineTransport() {
    if (gOnlinePlatform != nullptr && gOnlinePlatform->transport != nullptr) gOnlinePlatform->transport->Pump();
}

} // namespace Nuzo
