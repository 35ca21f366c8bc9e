#pragma once
// Test helpers for the one-minute board: a recording stand-in for the
// application and the online service, 8 x 8 positions written as strings,
// and a board that is shown, past its intro and ready to play.
//
// Cell letters: '0'-'6' a plain gem of that colour, '.' an empty cell; on
// output '*' marks a gem being removed, 'F' a flame, 'S' a star, 'H' a
// hypercube, 'M' a multiplier and 'C' a coin gem.

#include "source/toolkit/UpdateCountSource.h"
#include "source/turbo/CBoardLmx3.h"
#include "tests/source/board/BoardTestSupport.h"

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {
inline void PrintTo(const TRect<int>& r, std::ostream* os) {
    *os << "(" << r.mX << ", " << r.mY << ", " << r.mWidth << " x " << r.mHeight << ")";
}
} // namespace Nuzo

namespace ZrTest {

// Where a widget is, to compare with a layout's rectangle.
inline Nuzo::TRect<int> RectOf(const Nuzo::Widget& w) { return {w.mX, w.mY, w.mWidth, w.mHeight}; }

using TurboRows = std::array<const char*, 8>;

struct EndGameCall {
    int score;
    int coins;
    bool completed;
    std::string stats;
};

class RecordingTurboOnline : public Nuzo::TurboOnline {
public:
    void beginGame(int& mask, int& count) override {
        mask = mGrantedMask;
        count = 0;
        ++mBeginCalls;
    }
    void endGame(int score, int coins, bool completed, const char* stats) override {
        mEndCalls.push_back({score, coins, completed, stats});
    }
    int getCoinBalance() override { return mBalance; }
    int getChargesForBoost(int bit) override { return bit + 1; }
    int getRechargeForBoost(int) override { return 3; }
    void ClearRareGemOwned() override { ++mRareGemClears; }
    std::vector<std::string> GetPayoutTableIDs() override {
        std::vector<std::string> ids;
        for (const auto& [id, amount] : mPayouts)
            ids.push_back(id);
        return ids;
    }
    int GetVevarezPayoutAmountByID(const std::string& id) override {
        for (const auto& [known, amount] : mPayouts)
            if (known == id)
                return amount;
        return 0;
    }
    std::string GetVevarezWinner() override { return mWinner; }

    int mGrantedMask = 0;
    int mBalance = 500;
    int mBeginCalls = 0;
    int mRareGemClears = 0;
    std::vector<EndGameCall> mEndCalls;
    // The Vevarez payout table, in the server's order, and its winner.
    std::vector<std::pair<std::string, int>> mPayouts;
    std::string mWinner;
};

class RecordingTurboServices : public Nuzo::TurboServices {
public:
    RecordingTurboServices();

    Nuzo::TurboOnline& Online() override { return mOnline; }
    Nuzo::BoardServices& BoardHost() override { return mBoardHost; }
    void PlaySample(int soundId) override { mSounds.push_back(soundId); }
    void PlaySample(int soundId, int) override { mSounds.push_back(soundId); }
    void DoStrechyText(const std::wstring& text, int, const Nuzo::Color&, Nuzo::Font*) override { mTexts.push_back(text); }
    bool IsDialogOpen(int id) const override { return id == mOpenDialog; }
    bool IsLandscape() const override { return mLandscape; }
    bool WantsHint(int) const override { return mWantsHint; }
    void CountPlayUpdate(bool) override { ++mPlayUpdates; }
    void GotoInterfaceState(int state) override { mStates.push_back(state); }
    void DoGameOver(bool completed) override { mGameOvers.push_back(completed); }
    void UpdateCoinEarned(int coins) override { mCoinsEarned.push_back(coins); }
    void ShareBackdropWithHub(int index) override { mHubBackdrops.push_back(index); }

    int CountSound(int id) const;

    RecordingTurboOnline mOnline;
    // The one-minute game's mode: the board lays its buttons out for it.
    RecordingBoardServices mBoardHost{Nuzo::Board::kOneMinuteMode};
    std::vector<int> mSounds;
    std::vector<std::wstring> mTexts;
    int mOpenDialog = -1;
    bool mWantsHint = false;
    bool mLandscape = false;
    int mPlayUpdates = 0;
    std::vector<int> mStates;
    std::vector<bool> mGameOvers;
    std::vector<int> mCoinsEarned;
    std::vector<int> mHubBackdrops;
};

// Stands in for the application's count of update steps, which time-based
// curves (the flight of matched gems into their set's special gem) follow;
// registered while it exists.
class UpdateStepClock : public Nuzo::UpdateCountSource {
public:
    UpdateStepClock() { Nuzo::CurvedVal::SetUpdateCountSource(this); }
    ~UpdateStepClock() { Nuzo::CurvedVal::SetUpdateCountSource(nullptr); }
    UpdateStepClock(const UpdateStepClock&) = delete;
    UpdateStepClock& operator=(const UpdateStepClock&) = delete;
    int GetUpdateCount() const override { return mCount; }
    void Step() { ++mCount; }

    int mCount = 0;
};

// Replaces every gem with the position, all at rest in their cells.
void SetTurboGrid(Nuzo::CBoardLmx3& board, const TurboRows& rows);
std::vector<std::string> RenderTurboGrid(const Nuzo::CBoardLmx3& board);
std::string TurboGridText(const Nuzo::CBoardLmx3& board);

// A seeded board, shown, its intro over and its clock started, so moves and
// matches act at once.
struct TurboUnderTest {
    explicit TurboUnderTest(uint32_t seed = 1, int grantedMask = 0);
    // Game updates until no gem moves, no swap runs and no run is left.
    int RunUntilRest(int limit = 3000);
    void Updates(int count) {
        for (int i = 0; i < count; ++i)
            board.DoUpdate();
    }
    // Swaps the gem at (col, row) with its neighbour one step away, through
    // a queued move as a touch would, and runs until the board rests.
    void Swap(int col, int row, int dCol, int dRow);

    RecordingTurboServices services;
    Nuzo::CBoardLmx3 board;
};

// The comma-separated fields of a statistics line; a trailing comma ends
// with an empty field.
inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(line.substr(start, comma - start));
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace ZrTest
