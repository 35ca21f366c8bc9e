#pragma once
// The flag words a traversal carries down the tree: one for widgets at or
// above the modal base widget and one for those below it.

#include "NuzoAppFramework/widgets/FlagsMod.h"

namespace Nuzo {

class ModalFlags {
public:
    int GetFlags() const { return mReachedModalBase ? mOverFlags : mUnderFlags; }

    // Applies a container's modifier to both words.
    void Modify(const FlagsMod& mod) {
        mOverFlags = mod.Apply(mOverFlags);
        mUnderFlags = mod.Apply(mUnderFlags);
    }

    int mOverFlags = 0;
    int mUnderFlags = 0;
    bool mReachedModalBase = false;
};

// Saves both flag words on construction and puts them back on destruction,
// so a container's modifier reaches only its own subtree. Whether the modal
// base was reached is deliberately not restored.
class ModalFlagsRestorer {
public:
    explicit ModalFlagsRestorer(ModalFlags* flags)
        : mFlags(flags), mOverFlags(flags->mOverFlags), mUnderFlags(flags->mUnderFlags) {}
    ~ModalFlagsRestorer() {
        mFlags->mOverFlags = mOverFlags;
        mFlags->mUnderFlags = mUnderFlags;
    }
    ModalFlagsRestorer(const ModalFlagsRestorer&) = delete;
    ModalFlagsRestorer& operator=(const ModalFlagsRestorer&) = delete;

private:
    ModalFlags* mFlags;
    int mOverFlags;
    int mUnderFlags;
};

} // namespace Nuzo
