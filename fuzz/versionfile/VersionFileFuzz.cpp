// Reads arbitrary input as a version file ("latest.txt" from the server):
// parsed from its file, compared both ways with the default version, and
// written back as the text the driver would record.

#include "MacDynamicContentLib/VersionFile.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = ZrFuzz::WriteFuzzInputFile(data, size);
    DynamicContent::VersionFile latest("", 24);
    latest.load(path);
    const DynamicContent::VersionFile current("1.0.0.0", 24);
    const bool newer = latest > current;
    const bool older = current > latest;
    if (newer && older) __builtin_trap();
    if (latest.getUpdateInterval() < 0 || latest.getUpdateInterval() > DynamicContent::VersionFile::kMaxUpdateInterval)
        __builtin_trap();
    // What the driver records must read back as itself.
    DynamicContent::VersionFile reread("", 24);
    reread.parseVersionInfo(latest.ToFileText());
    if (!latest.getVersion().empty() && reread.getVersion() != latest.getVersion()) __builtin_trap();
    return 0;
}
