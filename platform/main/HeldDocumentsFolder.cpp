#include "platform/main/HeldDocumentsFolder.h"

#include "platform/main/DocumentsFolderLock.h"
#include "platform/main/RunFiles.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Nuzo {

namespace {

namespace fs = std::filesystem;

// Absolute and without "." or ".." or a final "/"; the path as it is when
// the working folder cannot be had.
fs::path Normal(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    absolute = absolute.lexically_normal();
    return absolute.has_filename() ? absolute : absolute.parent_path();
}

std::string ProcessWords(pid_t process) { return process > 0 ? " (process " + std::to_string(process) + ")" : ""; }

} // namespace

HeldDocumentsFolder::HeldDocumentsFolder(std::string path, int descriptor, RunIdentity self)
    : mPath(std::move(path)), mAbsolute(Normal(mPath)), mDescriptor(descriptor), mSelf(std::move(self)) {}

HeldDocumentsFolder::~HeldDocumentsFolder() { ::close(mDescriptor); }

bool HeldDocumentsFolder::Inside(const std::string& path) const {
    const fs::path normal = Normal(path);
    auto folder = mAbsolute.begin();
    for (auto part = normal.begin(); part != normal.end() && folder != mAbsolute.end(); ++part, ++folder)
        if (*part != *folder) return false;
    return folder == mAbsolute.end();
}

std::string HeldDocumentsFolder::Replaced() const { return "the Documents folder " + mPath + " was replaced"; }

DocumentsFolderCheck HeldDocumentsFolder::BeforeWritingAt(const std::string& path) {
    if (!Inside(path)) return {};
    std::lock_guard<std::mutex> lock(mMutex);
    struct stat held {
    }, found{};
    // A descriptor that cannot be looked at leaves nothing to compare: the
    // write goes on as without the guard.
    if (::fstat(mDescriptor, &held) != 0) return {};
    bool madeAgain = false;
    if (::stat(mPath.c_str(), &found) != 0 && errno == ENOENT) {
        // Deleted under the game: made again as a start makes it.
        std::string warning, error;
        if (!PrepareDocumentsFolder(mPath, warning, error))
            return {"the Documents folder " + mPath + " was deleted and cannot be made again (" + error + ")", {}};
        madeAgain = ::stat(mPath.c_str(), &found) == 0;
    }
    const Identity at{found.st_dev, found.st_ino};
    if (at == Identity{held.st_dev, held.st_ino}) return {};
    return TakeOrRefuse(at, madeAgain);
}

DocumentsFolderCheck HeldDocumentsFolder::TakeOrRefuse(const Identity& found, bool madeAgain) {
    if (mRefusedFolder == found) return {mRefusedBecause, {}};
    auto takenSince = [&](const HolderMark& mark) {
        if (mark.taken != HolderMark::Taken::SinceThisRun) return false;
        mRefusedFolder = found;
        mRefusedBecause = Replaced() + ", and the folder there now was taken by another zororare" +
                          ProcessWords(mark.process) + " after this one started";
        return true;
    };
    // Looked at before the lock is taken, so that a start on that folder is
    // not refused for the moment this copy holds it.
    if (takenSince(ReadHolderMark(mPath, mSelf))) return {mRefusedBecause, {}};
    const DocumentsFolderLock lock = LockDocumentsFolder(mPath);
    if (lock.outcome == DocumentsFolderLock::Outcome::InUse)
        return {Replaced() + ", and the folder there now is in use by another zororare" + ProcessWords(lock.holder),
                {}};
    if (lock.outcome == DocumentsFolderLock::Outcome::NotLockable)
        return {Replaced() + ", and what is there now cannot be locked (" + lock.reason + ")", {}};
    // Held: a copy that started and ended between the look and the lock
    // shows in the mark now.
    if (takenSince(ReadHolderMark(mPath, mSelf))) {
        ::close(lock.descriptor);
        return {mRefusedBecause, {}};
    }
    MarkHolder(mPath, mSelf);
    // The old folder (renamed, or deleted) is written to no more: another
    // copy may start on it.
    ::close(mDescriptor);
    mDescriptor = lock.descriptor;
    if (madeAgain)
        return {{},
                "the Documents folder " + mPath + " was deleted under the running game: it is made again, and " +
                    "the game holds it and saves there"};
    return {{}, Replaced() + " under the running game: the game holds the folder there now and saves there"};
}

void GuardHeldDocumentsFolder(const std::string& path, int descriptor) {
    const RunIdentity self = ThisRun();
    MarkHolder(path, self);
    // Never destroyed: a thread may write up to the process's end.
    SetDocumentsFolderGuard(new HeldDocumentsFolder(path, descriptor, self));
}

} // namespace Nuzo
