#include "source/online/results/Leaderboard.h"

#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "source/online/results/FriendPicture.h"

#include <algorithm>

namespace Nuzo {

LeaderboardEntry::LeaderboardEntry() = default;
LeaderboardEntry::~LeaderboardEntry() = default;
LeaderboardEntry::LeaderboardEntry(LeaderboardEntry&&) noexcept = default;
LeaderboardEntry& LeaderboardEntry::operator=(LeaderboardEntry&&) noexcept = default;

void LeaderboardEntry::SetPictureBytes(const std::optional<Bytes>& bytes) {
    mPicture.reset();
    mPixels = bytes ? DecodeFriendPicture(*bytes) : nullptr;
}

Image* LeaderboardEntry::Picture() {
    if (!mPicture && mPixels) {
        mPicture = std::make_unique<MemoryImage>(PIXEL_FORMAT_RGBA8888, mPixels->mWidth, mPixels->mHeight,
                                                 mPixels->GetBits());
    }
    return mPicture.get();
}

bool LeaderboardSortPredicate::operator()(const LeaderboardEntry& a, const LeaderboardEntry& b) const {
    if (a.mScore != b.mScore) return a.mScore > b.mScore;
    bool aLocal = a.mUID == localUser, bLocal = b.mUID == localUser;
    if (aLocal != bLocal) return aLocal;
    return a.mUID < b.mUID;
}

void Leaderboard::Sort(const std::shared_ptr<User>& localUser) {
    if (!localUser) {
        mRank = 0;
        return;
    }
    auto uid = static_cast<uint64_t>(localUser->mUID);
    std::sort(mEntries.begin(), mEntries.end(), LeaderboardSortPredicate{uid});
    if (int index = IndexOf(uid); index >= 0) mRank = index;
}

int Leaderboard::IndexOf(uint64_t uid) const {
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].mUID == uid) return static_cast<int>(i);
    }
    return -1;
}

} // namespace Nuzo
