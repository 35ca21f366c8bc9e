#pragma once
// Holds the board's slot (4) until the game boards become screens of their
// own: a plain panel that answers what the application asks of a board.
// It never has a game in progress, so nothing is ever saved from it.

#include "source/screens/PlainScreen.h"

namespace Nuzo {

class BoardStandIn : public PlainScreen {
public:
    explicit BoardStandIn(InterfaceTransactionHost* app);

    // A game is under way that can be saved.
    virtual bool IsInProgress() { return mInProgress; }
    virtual void Pause(bool, bool) { ++mPauseCount; }
    virtual void Unpause(bool) {
        if (mPauseCount > 0) --mPauseCount;
    }
    virtual void DeleteSavedGame() {}
    virtual void LoadGame() {}
    virtual void SaveGame() { ++mSaveCount; }

    int mScore = 0;
    bool mTimedMode = false;
    bool mInProgress = false;
    int mPauseCount = 0;
    int mSaveCount = 0; // saves asked for (the stand-in writes nothing)
};

} // namespace Nuzo
