#pragma once
// Everything the game remembers about the player between runs, apart from
// saved games and the online cache: one-time hint flags, volumes, lifetime
// statistics, the top-5 high-score table of each mode number 0 to 9, the name
// last typed and a few play counters. The fields are public; the boards and
// screens change them in memory and the profile writes "profile.dat" when it
// is destroyed, when the application asks (on going to the background) and
// when a hint is marked done.
//
// Sections: Profile.cpp hints and scores; ProfileFile.cpp reading and
// writing "profile.dat"; ProfileChanges.cpp what it holds that the file does
// not.

#include "source/profile/HighScoreEntry.h"
#include "source/profile/ProfileChanges.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Nuzo {

class Buffer;

class Profile {
public:
    static constexpr int kNumModes = 10;
    static constexpr int kNumPlaces = 5;
    static constexpr int kNumStats = 19;
    static constexpr int kStatGemsCollected = 3; // the statistic the rank titles count
    static constexpr uint32_t kMagic = 0x691BEEF4;
    static constexpr int kVersion = 6;
    static constexpr uint32_t kDefaultHintFlags = 0x200; // only the new-content marker is done
    static constexpr double kDefaultSfxVolume = 1.0;
    static constexpr double kDefaultMusicVolume = 0.45;

    // Reads "profile.dat" from the application-data folder.
    Profile();
    // Reads the profile file at filePath (tests, other folders).
    explicit Profile(std::string filePath);
    // Saves.
    virtual ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Writes the whole profile atomically; false (and a log line) when the
    // file could not be written, the previous file then left as it was.
    bool Save();
    // The file's bytes as Save writes them.
    void WriteTo(Buffer& buffer) const;
    // True when the last load found a file that was cut short.
    bool LoadedDamagedFile() const { return mLoadedDamaged; }
    // Where the last load moved a file it could not read, did not recognise
    // or found cut short, so that saving cannot replace the player's data;
    // empty when it moved nothing.
    const std::string& MovedAsidePath() const { return mMovedAsidePath; }
    // The largest file read as a profile: ten tables of five names fit in a
    // few kilobytes, so anything near this size is no profile.
    static constexpr size_t kMaxFileBytes = size_t{256} << 10;

    // Adds one to a counter or statistic; a counter at its maximum stays
    // there instead of wrapping to a negative count.
    static void CountUp(int& counter);
    const std::string& FilePath() const { return mFilePath; }

    // --- hints ---------------------------------------------------------------
    bool WantsHint(int n) const;
    // Marks hint n done and, when it was still wanted, writes the profile at
    // once: a tip the player has answered (beside a saved game the board has
    // already written) stays answered even when the run ends without its
    // usual save, killed or crashed.
    void DisableHint(int n);
    void EnableHint(int n);

    // --- high scores -----------------------------------------------------------
    int GetScoreCount(int mode) const;
    int GetScorePos(int mode, int score) const;
    void GetScoreInfo(int mode, int pos, const wchar_t** name, int* score, int* extra) const;
    int EnterScore(std::wstring name, int mode, int score, int extra);
    void UpdateScoreName(int mode, int pos, std::wstring name);
    void ResetHighScores();

    uint32_t mHintFlags = kDefaultHintFlags;
    int mGamesPlayed = 0;
    double mSfxVolume = kDefaultSfxVolume;
    double mMusicVolume = kDefaultMusicVolume;
    int mMusicOff = 0;
    int mStats[kNumStats] = {};
    int mLastScorePos[kNumModes];
    int mLastMode = -1;
    bool mAutoRenewBoosts = false;
    int mClassicPlayTicks = 0;
    int mTurboPlayTicks = 0;
    int mTurboPortraitTicks = 0;
    int mTurboLandscapeTicks = 0;
    HighScoreEntry mScores[kNumModes][kNumPlaces];
    std::wstring mLastName;

private:
    void Load();
    // Reads the fields in file order; false when the data ended early.
    bool ReadFields(const Buffer& buffer, int version);
    // Moves the file aside as a dated backup and logs why and where.
    void MoveAside(const std::string& reason);

    std::string mFilePath;
    // What the file holds (as the next start would read it): last loaded or
    // saved.
    ProfileParts mInFile;
    bool mLoadedDamaged = false;
    std::string mMovedAsidePath;
};

} // namespace Nuzo
