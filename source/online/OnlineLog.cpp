/*
 * Forwards to the shared logger at plain or warning level; only the message is redacted, the
 * function name goes through as given.
 */
#include "source/online/OnlineLog.h"

#include "NetText/Redaction.h"
#include "NuzoAppFramework/log/QokLogger.h"

namespace Nuzo {

void OnlineLog(const char* function, const std::string& message) { QokLogger::Log(0, function, Redact(message)); }

void OnlineWarn(const char* function, const std::string& message) { QokLogger::Warn(0, function, Redact(message)); }

} // namespace Nuzo
