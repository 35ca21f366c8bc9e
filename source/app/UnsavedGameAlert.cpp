#include "source/app/UnsavedGameAlert.h"

#include "Common/CommonConversions.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"
#include "source/interface/Alert.h"

#include <filesystem>

namespace Nuzo {

namespace {

constexpr int kAlertUnsavedGame = 60;
// The plain cel of the small pod buttons.
constexpr int kPlainButtonCel = 0;

// The alert's text widget takes "^" for a colour mark: one from outside (a
// path, the system's reason) is written doubled, which it shows as one.
std::wstring AlertText(const std::string& utf8) {
    std::wstring text;
    for (wchar_t c : NuzoCommon::UTF8StringToWString(utf8)) {
        if (c == L'^') text += L'^';
        text += c;
    }
    return text;
}

// The file by its name alone: the whole path is on standard error and in
// the log, and a long one would not wrap inside the alert's box.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void PresentAlert(ZorORAre& app, const std::string& body) {
    auto* alert = new Alert(kAlertUnsavedGame, &app, &app);
    alert->SetHeadingText(L"GAME NOT SAVED");
    alert->SetBodyText(AlertText(body));
    alert->AddButton(ZorORAre::kButtonCancel, kPlainButtonCel, L"OK");
    alert->Present();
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
