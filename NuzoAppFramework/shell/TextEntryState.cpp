/*
 * Holds one process-wide atomic flag, false at start, read and written without a lock.
 */
#include "NuzoAppFramework/shell/TextEntryState.h"

#include <atomic>

namespace Nuzo {

namespace {
std::atomic<bool> gTextEntryActive{false};
}

bool IsNativeTextEntryActive() { return gTextEntryActive.load(); }
void SetNativeTextEntryActive(bool active) { gTextEntryActive.store(active); }

} // namespace Nuzo
