#pragma once
// The URL the program was launched with, handed to the application once it
// has started. The URL comes from outside: the application checks what it
// asks for; here only text that cannot be a URL at all is turned away.

#include <string>

namespace Nuzo {

// True, after handing it to the running application, for a URL of at most
// 2048 characters without control characters; false, with a diagnostic and
// nothing handed over, for anything else.
bool HandLaunchUrl(const std::string& url);

} // namespace Nuzo
