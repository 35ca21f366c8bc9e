#pragma once
// The weekly leaderboard the online hub shows: one entry per cached user,
// sorted by score, with each friend's picture. The entry keeps the decoded
// pixels; the texture is made on first use, on the thread that draws.

#include "source/online/cache/TurboModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace Nuzo {

class Image;

struct LeaderboardEntry {
    LeaderboardEntry();
    ~LeaderboardEntry();
    LeaderboardEntry(LeaderboardEntry&&) noexcept;
    LeaderboardEntry& operator=(LeaderboardEntry&&) noexcept;

    uint64_t mUID = 0;
    std::wstring mName;
    int32_t mScore = 0;
    std::unique_ptr<ImageLib::Image> mPixels;   // the decoded picture, or none
    std::unique_ptr<Image> mPicture;            // made from mPixels on first use

    // The picture of the user's stored bytes; none when they do not decode.
    void SetPictureBytes(const std::optional<Bytes>& bytes);
    Image* Picture();
};

// Highest score first; among equal scores the local user first, then the
// smaller id.
struct LeaderboardSortPredicate {
    uint64_t localUser;
    bool operator()(const LeaderboardEntry& a, const LeaderboardEntry& b) const;
};

class Leaderboard {
public:
    // Sorts; the rank becomes the local user's index (kept when absent).
    // Without a local user the rank is 0 and nothing is sorted.
    void Sort(const std::shared_ptr<User>& localUser);

    std::vector<LeaderboardEntry>& Entries() { return mEntries; }
    int Size() const { return static_cast<int>(mEntries.size()); }
    bool IsIndex(int i) const { return i >= 0 && i < Size(); }
    LeaderboardEntry* At(int i) { return IsIndex(i) ? &mEntries[static_cast<size_t>(i)] : nullptr; }
    int IndexOf(uint64_t uid) const;
    int Rank() const { return mRank; }

private:
    std::vector<LeaderboardEntry> mEntries;
    int mRank = -1;
};

} // namespace Nuzo
