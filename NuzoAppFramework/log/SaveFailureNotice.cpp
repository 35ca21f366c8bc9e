#include "NuzoAppFramework/log/SaveFailureNotice.h"

#include "Common/AtomicFile.h"
#include "Common/Diagnostics.h"
#include "NuzoAppFramework/log/QokLogger.h"

#include <mutex>
#include <set>

namespace Nuzo {

namespace {

std::mutex gFailingLock;
// The files whose last save failed and was said.
std::set<std::string> gFailing;

// True when the file's failure is news: its last save succeeded (or it had
// none yet this run).
bool StartsFailing(const std::string& path) {
    std::lock_guard<std::mutex> lock(gFailingLock);
    return gFailing.insert(path).second;
}

// True when the file had failed before this success.
bool StopsFailing(const std::string& path) {
    std::lock_guard<std::mutex> lock(gFailingLock);
    return gFailing.erase(path) > 0;
}

} // namespace

bool SaveOwnFile(const std::string& path, const void* data, size_t size, mode_t mode) {
    NuzoCommon::FileWriteFailure failure;
    if (NuzoCommon::WriteFileAtomically(path, data, size, failure, mode)) {
        if (StopsFailing(path)) QokLogger::Log(__LINE__, __FUNCTION__, path + " is saved again");
        return true;
    }
    if (StartsFailing(path)) {
        // Standard error as well as the log: the log lives in the same
        // folder and may be refused the same way.
        const std::string message = "cannot save " + path + ": " + failure.Reason() +
                                    "; the file keeps what it held and the changes wait in memory for a save "
                                    "that succeeds";
        NuzoCommon::WriteDiagnosticError("zororare: " + message + "\n");
        QokLogger::Warn(__LINE__, __FUNCTION__, message);
    }
    return false;
}

} // namespace Nuzo
