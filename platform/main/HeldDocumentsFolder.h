#pragma once
// The program's guard over its Documents folder (the framework's
// DocumentsFolderGuard): before each write there it makes sure the folder's
// path still names the folder it locked at start, by the device and inode
// a stat of the path gives against those of the locked descriptor; one stat
// a write, and nothing on the frames' path.
//
// When the path names another folder (the held one was renamed, or deleted
// and made again, a backup restored in its place), this copy takes that
// folder now (it locks it, marks itself its holder, gives up the old one and
// writes there from then on), unless another copy holds it, or took it after
// this copy started (HolderMark.h): that folder holds the other copy's saves
// and every write there is refused, with the reason. When nothing is at the
// path any more, the folder is made again, as a start makes it, and taken.

#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "platform/main/HolderMark.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace Nuzo {

class HeldDocumentsFolder final : public DocumentsFolderGuard {
public:
    // The folder at path (as the program names it, ending in "/"), locked by
    // this process on descriptor, which the guard keeps from now on; self is
    // this run, as the folders' marks name it.
    HeldDocumentsFolder(std::string path, int descriptor, RunIdentity self);
    // Gives the folder up (the program's guard lives as long as it does).
    ~HeldDocumentsFolder() override;
    HeldDocumentsFolder(const HeldDocumentsFolder&) = delete;
    HeldDocumentsFolder& operator=(const HeldDocumentsFolder&) = delete;

    DocumentsFolderCheck BeforeWritingAt(const std::string& path) override;

private:
    // A folder by its device and inode.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };

    bool Inside(const std::string& path) const;
    // The folder at the path is not the one held: take it, or say why not.
    DocumentsFolderCheck TakeOrRefuse(const Identity& found, bool madeAgain);
    std::string Replaced() const;

    std::mutex mMutex;
    const std::string mPath;
    // The folder's path made absolute, for paths named either way.
    const std::filesystem::path mAbsolute;
    int mDescriptor;
    const RunIdentity mSelf;
    // A folder at the path that another copy took after this one started:
    // refused for good, without a look at its mark again.
    std::optional<Identity> mRefusedFolder;
    std::string mRefusedBecause;
};

// The folder locked at start on descriptor: this run marked as its holder,
// and its guard set for the rest of the run.
void GuardHeldDocumentsFolder(const std::string& path, int descriptor);

} // namespace Nuzo
