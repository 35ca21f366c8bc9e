#pragma once
// The weekly leaderboard the online hub shows: one entry per cached user,
// sorted by score. Friends' pictures are made only for the rows that are
// drawn, and only a few are held at once (LeaderboardPictures), so a long
// list of large pictures never holds more than a screenful.

#include "source/online/cache/TurboModel.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

class Image;

struct LeaderboardEntry {
    uint64_t mUID = 0;
    std::wstring mName;
    int32_t mScore = 0;
};

// Highest score first; among equal scores the local user first, then the
// smaller id.
struct LeaderboardSortPredicate {
    uint64_t localUser;
    bool operator()(const LeaderboardEntry& a, const LeaderboardEntry& b) const;
};

// The pictures of the rows last drawn, made from the users' stored bytes on
// the thread that draws: a few at a time, the one drawn longest ago given up
// first. A row drawn again after its picture was given up makes it anew.
class LeaderboardPictures {
public:
    // More than the hub's list and its offline row show at once, in either
    // orientation.
    static constexpr size_t kHeld = 12;

    LeaderboardPictures();
    ~LeaderboardPictures();
    LeaderboardPictures(const LeaderboardPictures&) = delete;
    LeaderboardPictures& operator=(const LeaderboardPictures&) = delete;

    // The user's picture from the bytes, when it is not held already; none
    // for no bytes, bytes that do not decode, or a picture that finds no
    // memory (left out with a log line; tried again only once it has been
    // given up or the user's picture changes).
    Image* Picture(uint64_t uid, const std::optional<Bytes>& bytes);
    // The user's picture changed: the next draw makes it anew.
    void Forget(uint64_t uid);
    // The user whose picture is never the one given up for another: the
    // local player's, which the TURBO button keeps across frames.
    void KeepAlways(uint64_t uid) { mKept = uid; }
    void Clear();
    size_t Held() const { return mHeld.size(); }

private:
    struct Made {
        uint64_t uid = 0;
        std::unique_ptr<Image> picture; // none: the bytes give none
    };
    std::list<Made> mHeld; // the one drawn last first
    uint64_t mKept = 0;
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
    LeaderboardPictures& Pictures() { return mPictures; }

private:
    std::vector<LeaderboardEntry> mEntries;
    int mRank = -1;
    LeaderboardPictures mPictures;
};

} // namespace Nuzo
