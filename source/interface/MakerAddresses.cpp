#include "source/interface/MakerAddresses.h"

namespace Nuzo {

std::wstring ValidationDeclinedText() {
    const std::string address = kSupportAddress;
    return L"We are unable to validate your Coin purchase. Please contact Quokka customer service at " +
           std::wstring(address.begin(), address.end()) + L".";
}

} // namespace Nuzo
