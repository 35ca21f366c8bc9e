#pragma once
// The sandbox store's file of unfinished purchases ("sandbox_store" in the
// Documents folder): a JSON array of the purchased transactions the game
// has not finished yet, each with its identifier, product, receipt and date.
//
// It is read as every file of the program's own (Common/OwnFileReader.h).
// A purchase in it is money the player paid, so nothing readable is given
// up for what is not: a file with entries of the wrong shape, or one cut
// short, is moved aside as it was, and the purchases it can read (a cut
// array's up to its last whole entry) are written back in a whole file.

#include "source/online/coins/PlatformStore.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Nuzo {

// The largest queue file read: thousands of unfinished purchases.
inline constexpr size_t kMaxSandboxQueueBytes = size_t{1} << 20;

// What a queue file's text holds: the purchases it can read, how many
// entries it cannot, and whether it was one whole list.
struct SandboxQueueText {
    std::vector<StoreTransaction> queue;
    size_t unreadEntries = 0;
    bool whole = false;
};
SandboxQueueText ReadSandboxQueueText(const std::string& text);

// The purchases of the file (moved aside when it is damaged).
std::vector<StoreTransaction> ReadSandboxQueue(const std::string& path);
// The text of the purchased transactions of the queue.
std::string SandboxQueueTextOf(const std::vector<StoreTransaction>& queue);
// False when the file could not be written; the previous one is then intact.
bool WriteSandboxQueue(const std::string& path, const std::vector<StoreTransaction>& queue);

} // namespace Nuzo
