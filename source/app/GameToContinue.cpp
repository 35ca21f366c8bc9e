#include "source/app/GameToContinue.h"

#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"

namespace Nuzo {

namespace {

bool KeepsSavedGames(int mode) {
    return mode == ZorORAre::kModeClassic || mode == ZorORAre::kModeAction || mode == ZorORAre::kModeEndless;
}

// The board's game is under way and its file lacks it: the save that should
// have kept it failed, and no later one has succeeded.
bool BoardWaitsInMemory(const ZorORAre& app) {
    if (app.mBoard == nullptr || !KeepsSavedGames(app.mBoardMode) || !app.mBoard->IsInProgress()) return false;
    return FindUnsaved(Board::GetSavedGameFileName(app.mBoardMode)).has_value();
}

} // namespace

GameToContinue FindGameToContinue(const ZorORAre& app, int mode) {
    if (BoardWaitsInMemory(app)) return GameToContinue::kInMemory;
    if (KeepsSavedGames(mode) && Board::HasSavedGame(mode)) return GameToContinue::kSavedFile;
    return GameToContinue::kNone;
}

} // namespace Nuzo
