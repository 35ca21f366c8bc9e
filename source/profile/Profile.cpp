/*
 * Holds the hint flags and a high-score table for each mode, loading them on construction and
 * saving them on destruction. Entering, renaming or resetting scores changes memory only, whereas
 * DisableHint saves at once. The tables stay sorted from the highest score down with empty places
 * last, and both the counting and the insertion depend on that.
 */
#include "source/profile/Profile.h"

#include "NuzoAppFramework/util/NuzoPaths.h"

#include <utility>

namespace Nuzo {

namespace {
// The flags fill one 32-bit word, and a shift outside 0 to 31 would be undefined.
bool IsHintBit(int n) { return n >= 0 && n < 32; }
} // namespace

Profile::Profile() : Profile(AddTrailingSlash(GetAppDataFolder()) + "profile.dat") {}

Profile::Profile(std::string filePath) : mFilePath(std::move(filePath)) {
    for (int& pos : mLastScorePos) pos = -1;
    Load();
    mInFile = PartsOf(*this);
}

Profile::~Profile() { Save(); }

// A number outside the word cannot be switched off, so its hint is always wanted.
bool Profile::WantsHint(int n) const { return !IsHintBit(n) || (mHintFlags & (1u << n)) == 0; }

void Profile::DisableHint(int n) {
    if (!IsHintBit(n) || !WantsHint(n)) return;
    mHintFlags |= 1u << n;
    Save();
}

void Profile::EnableHint(int n) {
    if (IsHintBit(n)) mHintFlags &= ~(1u << n);
}

int Profile::GetScoreCount(int mode) const {
    int count = 0;
    while (count < kNumPlaces && mScores[mode][count].score > 0) ++count;
    return count;
}

// An equal score goes above the older one: 40 entered into 50, 40, 30 gets position 1. An empty
// place holds -1, so any positive score fits there.
int Profile::GetScorePos(int mode, int score) const {
    if (score <= 0) return -1;
    for (int pos = 0; pos < kNumPlaces; ++pos)
        if (mScores[mode][pos].score <= score) return pos;
    return -1;
}

void Profile::GetScoreInfo(int mode, int pos, const wchar_t** name, int* score, int* extra) const {
    const HighScoreEntry& entry = mScores[mode][pos];
    if (name) *name = entry.name.c_str();
    if (score) *score = entry.score;
    if (extra) *extra = entry.extra;
}

int Profile::EnterScore(std::wstring name, int mode, int score, int extra) {
    int pos = GetScorePos(mode, score);
    if (pos < 0) return -1;
    // Runs from the bottom up, so each entry is copied before it is overwritten; the last one
    // drops out.
    for (int i = kNumPlaces - 1; i > pos; --i) mScores[mode][i] = mScores[mode][i - 1];
    mScores[mode][pos] = HighScoreEntry{std::move(name), score, extra};
    mLastScorePos[mode] = pos;
    mLastMode = mode;
    return pos;
}

void Profile::UpdateScoreName(int mode, int pos, std::wstring name) {
    // Copied here because the next line moves the string away.
    mScores[mode][pos].name = name;
    mLastName = std::move(name);
}

void Profile::ResetHighScores() {
    for (auto& table : mScores)
        for (HighScoreEntry& entry : table) entry = HighScoreEntry{};
    for (int& pos : mLastScorePos) pos = -1;
}

} // namespace Nuzo
