/*
 * Screens a launch URL and passes it over the bridge, which needs the application object to exist
 * by then.
 */
#include "NuzoAppFramework/app/LaunchUrl.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/app/Bridge.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr size_t kMaxLaunchUrlLength = 2048;

bool PrintableUrl(const std::string& url) {
    return !url.empty() && url.size() <= kMaxLaunchUrlLength && std::none_of(url.begin(), url.end(), [](char c) {
               // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as
               // below 0x20; unsigned it is 195 and passes.
               auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7F;
           });
}

} // namespace

bool HandLaunchUrl(const std::string& url) {
    if (!PrintableUrl(url)) {
        NuzoCommon::PrintDiagnosticError("zororare: ignoring a launch URL that holds control characters or is too long\n");
        return false;
    }
    NuzoAppBridge_HandleOpenURLRequest(url.c_str());
    return true;
}

} // namespace Nuzo
