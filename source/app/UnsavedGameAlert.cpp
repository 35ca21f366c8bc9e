#include "source/app/UnsavedGameAlert.h"

#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/app/PlainAlert.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"

#include <filesystem>

namespace Nuzo {

namespace {

constexpr int kAlertUnsavedGame = 60;

// The file by its name alone: the whole path is on standard error and in
// the log, and a long one would not wrap inside the alert's box.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void PresentAlert(ZorORAre& app, const std::string& body) {
    PresentPlainAlert(app, kAlertUnsavedGame, L"GAME NOT SAVED", body, L"OK");
}

} // namespace

void SayGameNotSavedAtQuit(ZorORAre& app) {
    const std::string path = Board::GetSavedGameFileName(app.mGameMode);
    const std::optional<UnsavedChanges> waiting = FindUnsaved(path);
    if (!waiting) return;
    PresentAlert(app, FileName(path) + " could not be saved (" + waiting->reason +
                          "), and the game waits in memory for a save that succeeds; if the game closes or a new "
                          "game starts first, lost: " + waiting->unsaved);
}

void SayReplacedGameLost(ZorORAre& app, const std::string& path, const std::string& lossLine) {
    if (lossLine.empty()) return;
    PresentAlert(app, lossLine.starts_with(path) ? FileName(path) + lossLine.substr(path.size()) : lossLine);
}

} // namespace Nuzo
