#pragma once
// For window tests: how long a step may wait for the game, counted in the
// game's own update steps (10 ms each) rather than on the wall clock. The
// window's game clock moves only as far as the machine keeps up, so a busy
// machine makes a run slower without giving the game less of its own time;
// a game that stops answering still ends the run, once the limit has passed.

namespace ZrTest {

constexpr int kUpdateStepMs = 10;
constexpr int kGameMinuteSteps = 60000 / kUpdateStepMs;

class GameTimeLimit {
public:
    explicit GameTimeLimit(int updateSteps = kGameMinuteSteps) : mSteps(updateSteps) {}

    // The test moved on at this update count: the wait starts again.
    void Restart(int updateCount) {
        mFrom = updateCount;
        mStarted = true;
    }
    // Whether the wait begun at the last restart (or at the first call) has
    // used up the limit.
    bool Passed(int updateCount) {
        if (!mStarted) Restart(updateCount);
        return updateCount - mFrom > mSteps;
    }

private:
    int mSteps;
    int mFrom = 0;
    bool mStarted = false;
};

} // namespace ZrTest
