#include "Common/PathAlgorithms.h"

#include <sys/stat.h>

namespace NuzoCommon {

void CreateDirectoryChain(const std::string& path, PathStyle style, mode_t mode) {
    // Existing directories and the empty name before a leading '/' simply
    // fail to be created again, which is harmless.
    for (size_t i = 0; i < path.size(); ++i)
        if (detail::IsSeparator(path[i], style)) mkdir(path.substr(0, i).c_str(), mode);
    mkdir(path.c_str(), mode);
}

} // namespace NuzoCommon
