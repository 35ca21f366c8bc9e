#include "NuzoAppFramework/log/SaveFailureNotice.h"

#include "Common/AtomicFile.h"
#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/QokLogger.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Nuzo {

namespace {

enum class Phase { kRunning, kLastSaves, kEnded };

// A file whose last save failed.
struct Failing {
    std::string reason;  // the system's, of the last failure
    std::string unsaved; // what the failed save would have kept
    bool lossSaid = false;
    // Refused as the Documents folder is not the one held any more, and
    // what the file at the path holds is not this program's: what was kept
    // before went into the folder held.
    bool savedInTheFolderHeld = false;
};

std::mutex gLock;
Phase gPhase = Phase::kRunning;
std::map<std::string, Failing> gFailing;

// Standard error as well as the log: the log lives in the same folder and
// may be refused the same way.
void Say(const std::string& message) {
    NuzoCommon::WriteDiagnosticError("zororare: " + message + "\n");
    QokLogger::Warn(__LINE__, "SaveOwnFile", message);
}

std::string WaitingLine(const std::string& path, const Failing& failing) {
    return "cannot save " + path + ": " + failing.reason +
           "; the file keeps what it held and the changes wait in memory for a save that succeeds";
}

std::string LossLine(const std::string& path, const Failing& failing, const std::string& why) {
    const std::string lost = !failing.unsaved.empty()       ? "lost: " + failing.unsaved
                             : failing.savedInTheFolderHeld ? "nothing is lost, as this copy saved all of it before the "
                                                              "folder was replaced"
                                                            : "nothing is lost, as it already holds everything";
    return path + " could not be saved (" + failing.reason + "), and " + why + "; " + lost;
}

constexpr const char* kClosing = "the game is closing";

// Whether the file already holds exactly these bytes, so that a refused
// write of them keeps nothing from it.
bool FileHolds(const std::string& path, const void* data, size_t size) {
    std::string held;
    const auto status = NuzoCommon::ReadRegularFile(path, size, held, NuzoCommon::LinkPolicy::kRefuse);
    return status == NuzoCommon::FileReadStatus::kOk && held.size() == size &&
           (size == 0 || std::memcmp(held.data(), data, size) == 0);
}

// What a failure says now, if anything. A file that holds what the save
// would have written waits for nothing: a first failure of it is not said,
// and one failing since an earlier change loses nothing any more.
std::optional<std::string> NoteFailure(const std::string& path, const std::string& reason,
                                       const std::string& unsaved, bool fileHoldsIt, bool folderRefused) {
    std::lock_guard<std::mutex> lock(gLock);
    if (fileHoldsIt && gFailing.count(path) == 0) return std::nullopt;
    auto [entry, isNew] = gFailing.try_emplace(path);
    Failing& failing = entry->second;
    failing.reason = reason;
    failing.unsaved = fileHoldsIt ? std::string() : unsaved;
    failing.savedInTheFolderHeld = folderRefused && !fileHoldsIt;
    if (gPhase == Phase::kRunning) {
        if (isNew) return WaitingLine(path, failing);
    } else if (gPhase == Phase::kEnded && !failing.lossSaid) {
        failing.lossSaid = true;
        return LossLine(path, failing, kClosing);
    }
    return std::nullopt;
}

// True when the file had failed before this success.
bool StopsFailing(const std::string& path) {
    std::lock_guard<std::mutex> lock(gLock);
    return gFailing.erase(path) > 0;
}

} // namespace

bool SaveOwnFile(const std::string& path, const void* data, size_t size, mode_t mode, const std::string& unsaved) {
    // A folder that is not the one this program holds refuses the save as a
    // full disk would: the changes wait in memory.
    const std::string refusal = RefusalToWriteAt(path);
    NuzoCommon::FileWriteFailure failure;
    if (refusal.empty() && NuzoCommon::WriteFileAtomically(path, data, size, failure, mode)) {
        if (StopsFailing(path)) QokLogger::Log(__LINE__, __FUNCTION__, path + " is saved again");
        return true;
    }
    const bool fileHoldsIt = FileHolds(path, data, size);
    const std::string reason = refusal.empty() ? failure.Reason() : refusal;
    if (std::optional<std::string> said = NoteFailure(path, reason, unsaved, fileHoldsIt, !refusal.empty())) Say(*said);
    return false;
}

void SayUnsavedFile(const std::string& path, const std::string& reason, const std::string& unsaved) {
    if (std::optional<std::string> said = NoteFailure(path, reason, unsaved, false, false)) Say(*said);
}

void BeginLastSaves() {
    std::lock_guard<std::mutex> lock(gLock);
    if (gPhase == Phase::kRunning) gPhase = Phase::kLastSaves;
}

void SayWhatIsLost() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(gLock);
        gPhase = Phase::kEnded;
        for (auto& [path, failing] : gFailing) {
            if (failing.lossSaid) continue;
            failing.lossSaid = true;
            lines.push_back(LossLine(path, failing, kClosing));
        }
    }
    for (const std::string& line : lines) Say(line);
}

std::string GiveUpUnsaved(const std::string& path, const std::string& why) {
    std::string line;
    {
        std::lock_guard<std::mutex> lock(gLock);
        auto found = gFailing.find(path);
        if (found == gFailing.end()) return {};
        if (!found->second.lossSaid) line = LossLine(path, found->second, why);
        gFailing.erase(found);
    }
    if (!line.empty()) Say(line);
    return line;
}

std::optional<UnsavedChanges> FindUnsaved(const std::string& path) {
    std::lock_guard<std::mutex> lock(gLock);
    auto found = gFailing.find(path);
    if (found == gFailing.end() || found->second.unsaved.empty()) return std::nullopt;
    return UnsavedChanges{found->second.reason, found->second.unsaved};
}

void ForgetUnsaved(const std::string& path) {
    std::lock_guard<std::mutex> lock(gLock);
    gFailing.erase(path);
}

void ResetSaveFailures() {
    std::lock_guard<std::mutex> lock(gLock);
    gPhase = Phase::kRunning;
    gFailing.clear();
}

} // namespace Nuzo
