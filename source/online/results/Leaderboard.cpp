#include "source/online/results/Leaderboard.h"

#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "source/online/OnlineLog.h"
#include "source/online/results/FriendPicture.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace Nuzo {

namespace {

// The texture of a friend's picture; none for bytes that do not decode.
// Short of memory it is none too, with a log line: a picture is never worth
// the hub.
std::unique_ptr<Image> MakeFriendPicture(uint64_t uid, const Bytes& bytes) {
    try {
        std::unique_ptr<ImageLib::Image> pixels = DecodeFriendPicture(bytes);
        if (!pixels) return nullptr;
        return std::make_unique<MemoryImage>(PIXEL_FORMAT_RGBA8888, pixels->mWidth, pixels->mHeight,
                                             pixels->GetBits());
    } catch (const std::bad_alloc&) {
        OnlineWarn("LeaderboardPictures", "left out: the picture of user " + std::to_string(uid) +
                                              ", for which no memory was left");
        return nullptr;
    }
}

} // namespace

LeaderboardPictures::LeaderboardPictures() = default;
LeaderboardPictures::~LeaderboardPictures() = default;

Image* LeaderboardPictures::Picture(uint64_t uid, const std::optional<Bytes>& bytes) {
    auto held = std::find_if(mHeld.begin(), mHeld.end(), [uid](const Made& made) { return made.uid == uid; });
    if (held != mHeld.end()) {
        mHeld.splice(mHeld.begin(), mHeld, held);
        return mHeld.front().picture.get();
    }
    if (!bytes) return nullptr;
    // The one drawn longest ago goes before the new one is made, never the
    // one kept always (a pointer to it is held elsewhere).
    if (mHeld.size() >= kHeld) {
        auto given = std::find_if(mHeld.rbegin(), mHeld.rend(), [this](const Made& made) { return made.uid != mKept; });
        mHeld.erase(std::next(given).base());
    }
    Made made;
    made.uid = uid;
    made.picture = MakeFriendPicture(uid, *bytes);
    mHeld.push_front(std::move(made));
    return mHeld.front().picture.get();
}

void LeaderboardPictures::Forget(uint64_t uid) {
    mHeld.remove_if([uid](const Made& made) { return made.uid == uid; });
}

void LeaderboardPictures::Clear() { mHeld.clear(); }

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
    mPictures.KeepAlways(uid);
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
