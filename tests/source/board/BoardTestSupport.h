#pragma once
// Test helpers for the classic board: a recording stand-in for the services
// the board asks of the application, and 8 x 8 positions written as strings.
//
// Cell letters: '0'-'6' a gem of that colour, 'a'-'g' a power gem of colour
// 0-6, 'X' a hyper cube, '.' an empty cell. Rendered boards add '*' for a gem
// being cleared.

#include "source/board/CBoardLmx2.h"

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ZrTest {

using BoardRows = std::array<const char*, 8>;

// (col + 3 * row) mod 7: no run anywhere, and no swap makes one.
inline const BoardRows kStuckPosition = {"01234560", "34560123", "60123456", "23456012",
                                         "56012345", "12345601", "45601234", "01234560"};

struct PlayedSound {
    int id;
    int pan; // kNoPan when played centred
    bool operator==(const PlayedSound&) const = default;
};
inline constexpr int kNoPan = -99999;

// Outside a loaded game every sound global is 0; a board test tells its sounds
// apart by giving each the number of its entry in the resource table (when
// the game's sounds have not been loaded in this process).
void GiveSoundsDistinctIds();

class RecordingBoardServices : public Nuzo::BoardServices {
public:
    explicit RecordingBoardServices(int mode = 0) : mMode(mode) { GiveSoundsDistinctIds(); }

    int GameMode() const override { return mMode; }
    const Nuzo::ClassicTuning& Tuning() const override { return mTuning; }
    void PlaySample(int soundId) override { mSounds.push_back({soundId, kNoPan}); }
    void PlaySample(int soundId, int pan) override { mSounds.push_back({soundId, pan}); }
    void DoStrechyText(const std::wstring& text, int, const Nuzo::Color&, Nuzo::Font*) override { mTexts.push_back(text); }
    bool WantsHint(int bit) const override { return (mHintsOff & (1u << bit)) == 0; }
    void DisableHint(int bit) override { mHintsOff |= 1u << bit; }
    void PresentTipAlert(int dialogId, const std::wstring& body, int, const std::wstring&) override {
        mTips.push_back({dialogId, body, {}});
    }
    void GotoInterfaceState(int state) override { mStates.push_back(state); }
    void AddGameLeftBeforeFirstMove() override { ++mGamesLeftBeforeFirstMove; }
    int BestLevel(int) const override { return mBestLevel; }
    void SetBestLevel(int, int levelIndex) override { mBestLevel = levelIndex; }
    int GetInteger(const std::string& key) const override { return key == "MUSICOFFSET_MAIN" ? 1234 : 5678; }
    void PlayMusic(int track, int offset) override { mMusic.push_back({track, offset}); }
    void PresentHeadedTipAlert(int dialogId, const std::wstring& heading, const std::wstring& body, int,
                               const std::wstring&) override {
        mTips.push_back({dialogId, body, heading});
    }
    bool FocusPaused() const override { return mFocusPaused; }
    int GemCelCount(int) const override { return 20; }
    int GetStat(int index) const override { return mStats.at(static_cast<size_t>(index)); }
    void SetStat(int index, int value) override { mStats.at(static_cast<size_t>(index)) = value; }
    // A table that takes every score above its lowest entry.
    int GetScorePos(int, int score) const override { return score > mLowestHighScore ? 0 : -1; }
    void EnterScore(const std::wstring& name, int mode, int score, int level) override {
        mScoreEntries.push_back({name, mode, score, level});
    }
    std::wstring LastEnteredName() const override { return mLastName; }
    std::string DocumentsDir() const override { return mDocumentsDir; }
    void SetLastHighScorePos(int place) override { mLastHighScorePos = place; }
    void DoGameOver(bool newHighScore) override { mGameOvers.push_back(newHighScore); }
    void PresentNoticeSheet(int dialogId, Nuzo::DialogListener*, const std::wstring& text) override {
        mTips.push_back({dialogId, text, {}});
    }

    std::vector<int> SoundIds() const {
        std::vector<int> ids;
        for (const PlayedSound& s : mSounds)
            ids.push_back(s.id);
        return ids;
    }
    int CountSound(int id) const {
        int n = 0;
        for (const PlayedSound& s : mSounds)
            n += (s.id == id);
        return n;
    }

    int mMode;
    Nuzo::ClassicTuning mTuning;
    unsigned mHintsOff = ~0u; // every tip switched off unless a test wants one
    int mLastHighScorePos = -1;
    std::vector<bool> mGameOvers; // the newHighScore argument of each game-over call
    std::vector<PlayedSound> mSounds;
    std::vector<std::wstring> mTexts;
    // Tip alerts and notice sheets, in the order opened.
    struct Tip {
        int dialogId;
        std::wstring body;
        std::wstring heading;
    };
    std::vector<Tip> mTips;
    std::vector<int> mStates;
    std::vector<std::pair<int, int>> mMusic; // (track, offset)
    int mGamesLeftBeforeFirstMove = 0;
    int mBestLevel = 0;
    bool mFocusPaused = false;
    std::array<int, 19> mStats = {};
    int mLowestHighScore = 0;
    struct ScoreEntry {
        std::wstring name;
        int mode;
        int score;
        int level;
    };
    std::vector<ScoreEntry> mScoreEntries;
    std::wstring mLastName;
    std::string mDocumentsDir; // no saved games unless a test gives a folder
};

// Replaces every gem with the position, all at rest in their cells.
void SetGrid(Nuzo::CBoardLmx2& board, const BoardRows& rows);
// The position as eight strings.
std::vector<std::string> RenderGrid(const Nuzo::CBoardLmx2& board);
// Eight lines for a failure message.
std::string GridText(const Nuzo::CBoardLmx2& board);

// A board of the mode with the seed, shown and ready to fall at once.
struct BoardUnderTest {
    explicit BoardUnderTest(int mode = 0, uint32_t seed = 1) : services(mode), board(services, seed) {
        board.ShowNow();
        board.mFallDelay = 0;
    }
    // Runs update ticks until the board is idle or over (or the limit runs out).
    int RunUntilRest(int limit = 5000);
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            board.Update();
    }

    RecordingBoardServices services;
    Nuzo::CBoardLmx2 board;
};

// A tap on the cell (col, row) of a board drawn at the origin.
inline void Tap(BoardUnderTest& t, int col, int row) {
    t.board.MouseDown(col * 40 + 20, row * 40 + 20, 1);
    t.board.MouseUp(col * 40 + 20, row * 40 + 20, 1);
}

} // namespace ZrTest
