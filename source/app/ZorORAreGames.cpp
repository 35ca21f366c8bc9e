// Starting a game (a game to continue is offered first), the fresh board
// that replaces the one in slot 4, and the end of a game.

#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/app/ZorORAreBoardScreen.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/app/UnsavedGameAlert.h"
#include "source/board/CBoardLmx2.h"
#include "source/online/FacebookInterface.h"
#include "source/turbo/CBoardLmx3.h"

#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

void ZorORAre::NewGame() {
    mOfferedGame = FindGameToContinue(*this, mGameMode);
    if (mOfferedGame == GameToContinue::kNone) {
        DoNewGame();
        return;
    }
    mChosenMode = mGameMode;
    if (mBoard != nullptr) mGameMode = mBoardMode;
    TryConfirmLoad();
}

void ZorORAre::AnswerGameToContinue(int button) {
    // Only the two real choices start or resume a game: CANCEL, and a sheet
    // closed by a newer one, leave the games and the screen alone.
    if (button != kButtonFirst && button != kButtonSecond) return;
    if (button == kButtonFirst && mOfferedGame == GameToContinue::kInMemory) {
        // The board still holds the game, as it was: it comes back in.
        GotoInterfaceState(kStatePlaying);
        return;
    }
    mGameMode = mChosenMode;
    DoNewGame();
    if (button == kButtonFirst && mBoard != nullptr) mBoard->LoadGame();
}

namespace {
// The seed a new board deals from, if not the real clock's. A run on the
// virtual clock (the headless shell paces its loading on it) deals from the
// update step the game starts at, so that every run of a script deals the
// same boards however busy the machine; the real clock would differ each run.
std::optional<uint32_t> DealSeed(const ZorORAre& app) {
    if (app.mFixedBoardSeed) return app.mFixedBoardSeed;
    if (app.mLoadingPace.Paced()) return static_cast<uint32_t>(app.mUpdateCount);
    return std::nullopt;
}

// The game on a board that goes is gone with it: a save of it that failed
// will not be made good. A game under way is said as lost, on screen too
// once the new board is up; an untouched or finished one lost nothing.
using Losses = std::vector<std::pair<std::string, std::string>>; // file, what was said
Losses LetGoOfUnsavedGame(bool underWay) {
    Losses losses;
    for (int mode : {ZorORAre::kModeClassic, ZorORAre::kModeAction, ZorORAre::kModeEndless}) {
        const std::string path = Board::GetSavedGameFileName(mode);
        if (underWay) losses.emplace_back(path, GiveUpUnsaved(path, "a new game replaces the one it was to keep"));
        else ForgetUnsaved(path);
    }
    return losses;
}
} // namespace

std::unique_ptr<Board> ZorORAre::NewBoard() {
    const std::optional<uint32_t> seed = DealSeed(*this);
    if (mGameMode == kModeOneMinute)
        return seed ? std::make_unique<CBoardLmx3>(*mTurboServices, *seed)
                    : std::make_unique<CBoardLmx3>(*mTurboServices);
    return seed ? std::make_unique<CBoardLmx2>(*mBoardServices, *seed) : std::make_unique<CBoardLmx2>(*mBoardServices);
}

InterfaceWidget* ZorORAre::NewBoardScreen() {
    std::unique_ptr<Board> owned = NewBoard();
    mBoard = owned.get();
    mBoardMode = mGameMode;
    // A screen slot is a widget-tree hand-over: the slot table frees it.
    auto* screen = new ZorORAreBoardScreen(this, std::move(owned));
    screen->mZOrder = gWidgetZOrder[SLOT_BOARD];
    screen->Resize(0, 0, mWidth, mHeight);
    return screen;
}

void ZorORAre::ListenToBoardBoosts(bool listen) {
    auto* listener = dynamic_cast<BoostListener*>(mBoard);
    if (listener == nullptr || mFacebookInterface == nullptr) return;
    if (listen) mFacebookInterface->addBoostListener(listener);
    else mFacebookInterface->removeBoostListener(listener);
}

void ZorORAre::DoNewGame() {
    InterfaceWidget*& slot = mInterfaceWidgets[SLOT_BOARD];
    const Losses losses = LetGoOfUnsavedGame(mBoard != nullptr && mBoard->IsInProgress());
    ListenToBoardBoosts(false);
    if (slot != nullptr) {
        // The old board may be the one whose touch or update called us: it is
        // freed only after this step.
        if (slot->mParent != nullptr) mWidgetManager->RemoveWidget(slot);
        SafeDeleteWidget(slot);
    }
    InterfaceWidget* screen = NewBoardScreen();
    screen->InitInterfaceState(mCurrentState, 0, mIsLandscape ? 1 : 0);
    slot = screen;
    // A one-minute board hears the coin balance change for its whole life.
    ListenToBoardBoosts(true);
    // The one-minute board plays no music of its own and its options offer
    // no music row: the menu's song must not run on under the game.
    if (mGameMode == kModeOneMinute && mMusicInterface != nullptr) mMusicInterface->StopMusic();
    if (mCurrentState == kStatePlaying) {
        // Entering the current state again starts no transaction, so a new
        // game begun during play brings its board in by itself.
        const int landscape = mIsLandscape ? 1 : 0;
        screen->InterfaceTransactionBegin(kStatePlaying, gInterfaceStateParams[kStatePlaying][SLOT_BOARD], landscape);
        screen->InterfaceTransactionEnd(kStatePlaying);
    }
    GotoInterfaceState(kStatePlaying);
    for (const auto& [path, said] : losses) SayReplacedGameLost(*this, path, said);
}

void ZorORAre::DoGameOver(bool newHighScore) {
    if (mBoard != nullptr) mBoard->DeleteSavedGame();
    LetGoOfUnsavedGame(false);
    if (mGameMode == kModeOneMinute) {
        GotoLeaderboardOverGame();
        return;
    }
    if (newHighScore && mLastHighScorePos != -1) {
        PlaySample(mLastHighScorePos == 0 ? SOUND_INCREDIBLE : SOUND_EXCELLENT);
        GotoInterfaceState(kStateNameEntry);
    } else {
        PlaySample(SOUND_GAME_OVER);
        GotoInterfaceState(kStateGameOver);
    }
}

} // namespace Nuzo
