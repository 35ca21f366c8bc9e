#include "NuzoAppFramework/log/DocumentsFolderGuard.h"

#include "NuzoAppFramework/log/QokLogger.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace Nuzo {

namespace {

std::atomic<DocumentsFolderGuard*> gGuard{nullptr};

} // namespace

void SetDocumentsFolderGuard(DocumentsFolderGuard* guard) { gGuard.store(guard); }

std::string RefusalToWriteAt(const std::string& path) {
    DocumentsFolderGuard* guard = gGuard.load();
    if (guard == nullptr) return {};
    DocumentsFolderCheck check = guard->BeforeWritingAt(path);
    // Said and moved here, not by the guard: the log asks the guard too,
    // under its own lock.
    if (!check.replacedFolderTaken.empty()) {
        QokLogger::ContinueInReplacedFolder();
        QokLogger::Warn(__LINE__, "DocumentsFolderGuard", check.replacedFolderTaken);
    }
    return std::move(check.refusal);
}

bool RemoveOwnFile(const std::string& path) {
    if (!RefusalToWriteAt(path).empty()) return false;
    return std::remove(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace Nuzo
