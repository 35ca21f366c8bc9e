#pragma once
// A folder that refuses writes, the two ways a player's Documents folder
// does, also for root (whom file modes do not stop):
// - read-only: for root a read-only bind mount of the folder over itself, in
//   a mount namespace of the calling thread's own (EROFS); for other users
//   the folder's mode 0500 (EACCES). Without the right to either, nothing is
//   refused and the test skips.
// - full: for root a small tmpfs over the folder, in a mount namespace of
//   the calling thread's own, holding copies of the folder's files and
//   filled to its last byte (ENOSPC); where no namespace may be made, this
//   process's file size limit of 0 instead (EFBIG).
// Files stay readable. Only the calling thread sees a mount: code that must
// meet the refusal runs on it. Everything is undone when the object goes;
// under the full tmpfs, what was written there goes with it.

#include "tests/support/FileFixtures.h"

#include <memory>
#include <string>

namespace ZrTest {

class RefusedWrites {
public:
    enum class Way { ReadOnly, Full };

    RefusedWrites(const std::string& folder, Way way);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // Whether writes are refused; why not in Why().
    bool Refusing() const { return mError != 0; }
    const std::string& Why() const { return mWhy; }
    // The system's text for the error a refused write meets.
    std::string Reason() const;

private:
    bool EnterPrivateMounts();
    bool MountReadOnly();
    bool MountFull();
    void Fill();

    std::string mFolder;
    int mError = 0;
    std::string mWhy;
    int mOriginalMounts = -1;
    int mOriginalDirectory = -1;
    bool mMounted = false;
    bool mModeChanged = false;
    unsigned mSavedMode = 0;
    std::unique_ptr<FileSizeLimit> mSizeLimit;
};

} // namespace ZrTest
