#pragma once
// Logging for the online service. Every line passes the redaction filter
// first, so a session token, a store receipt or a secret never reaches a log
// file or the console, whatever text a caller hands in.

#include <string>

namespace Nuzo {

void OnlineLog(const char* function, const std::string& message);
void OnlineWarn(const char* function, const std::string& message);

} // namespace Nuzo
