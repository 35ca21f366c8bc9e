#pragma once
// The maker's two addresses, fixed when the game is built: the support page
// and the game's page in the application store. Every screen that names or
// opens one of them takes it from here, so the game never shows two.

#include "source/interface/MakerAddressesConfig.h"

#include <string>

namespace Nuzo {

// Named by the notice of a declined coin purchase; LEGAL opens it for the
// privacy notice of the social features.
inline constexpr const char* kSupportAddress = ZR_SUPPORT_URL;
// Opened by OK on the update notice and by the stock more-games rows.
inline constexpr const char* kStorePageAddress = ZR_STORE_URL;

// What every screen that hears the coin store says when the server declines
// a purchase.
std::wstring ValidationDeclinedText();

} // namespace Nuzo
