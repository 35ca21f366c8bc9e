/*
 * Reads and replaces whole files by way of the shared file helpers, reducing their outcomes to
 * true or false.
 */
#include "NuzoAppFramework/app/FileIO.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"

#include <filesystem>

namespace Nuzo {

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes, NuzoCommon::LinkPolicy links) {
    return NuzoCommon::ReadRegularFile(path, maxBytes, bytes, links) == NuzoCommon::FileReadStatus::kOk;
}

bool WriteWholeFileAtomically(const std::string& path, const void* data, unsigned long size,
                              const std::string& unsaved) {
    std::filesystem::path target(path);
    // Keeps create_directories from throwing; its failure is not looked at here, since the save's
    // own result decides what the caller gets.
    std::error_code error;
    // A refused folder gets no folder either; the save then says why.
    if (target.has_parent_path() && RefusalToWriteAt(path).empty())
        std::filesystem::create_directories(target.parent_path(), error);
    return SaveOwnFile(path, data, size, 0600, unsaved);
}

} // namespace Nuzo
