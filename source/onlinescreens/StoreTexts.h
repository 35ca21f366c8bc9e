#pragma once
// The maker's customer address, and the text every screen that hears the
// coin store shows when the server declines a purchase.

#include <string>

namespace Nuzo {

inline constexpr const wchar_t* kMakerAddress = L"www.zororare.example";

inline std::wstring ValidationDeclinedText() {
    return std::wstring(L"We are unable to validate your Coin purchase. Please contact Quokka customer service at ") +
           kMakerAddress + L".";
}

} // namespace Nuzo
