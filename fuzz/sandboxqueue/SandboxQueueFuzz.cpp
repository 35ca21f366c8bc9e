// The sandbox store's queue reader on arbitrary bytes: whatever the text,
// it gives the purchases it can read and never crashes or throws; what it
// gives writes back as a whole list that reads again the same.
#include "platform/store/SandboxQueueFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Nuzo::SandboxQueueText read = Nuzo::ReadSandboxQueueText(text);
    const Nuzo::SandboxQueueText again = Nuzo::ReadSandboxQueueText(Nuzo::SandboxQueueTextOf(read.queue));
    if (!again.whole || again.unreadEntries != 0 || again.queue.size() != read.queue.size()) std::abort();
    for (size_t i = 0; i < read.queue.size(); ++i) {
        if (again.queue[i].identifier != read.queue[i].identifier || again.queue[i].receipt != read.queue[i].receipt)
            std::abort();
    }
    return 0;
}
