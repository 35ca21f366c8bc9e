#pragma once
// The whole game in the headless shell, played by a script, as the
// benchmarks that measure a run of play start it.

#include "platform/headless/HeadlessShell.h"
#include "source/app/AppMain.h"

#include <filesystem>
#include <string>
#include <utility>

namespace BenchSupport {

// Runs the game on the script's text with `home` (ending in "/") as its
// Documents folder, then removes that folder; false, with the reason in
// error, when the script cannot be read or the run or its loading fails.
// observer, when given, is called after every frame with the steps run.
inline bool RunScriptedGame(const std::string& scriptText, const std::string& home, std::string& error,
                            Nuzo::HeadlessShell::FrameObserver observer = {}) {
    auto script = Nuzo::HeadlessScript::Parse(scriptText, error);
    if (!script) return false;
    Nuzo::HeadlessOptions options;
    options.documentsDir = home;
    options.resourceDir = ZR_GAME_BUNDLE_DIR;
    options.shotsDir = home;
    Nuzo::HeadlessShell shell(options, *script);
    shell.SetPrelaunch(Nuzo::AppPrelaunch);
    shell.SetFrameObserver(std::move(observer));
    const bool ok = shell.Run(Nuzo::AppMain, Nuzo::AppExit, error) && shell.LoadingFinished();
    std::filesystem::remove_all(home);
    if (ok) return true;
    if (error.empty()) error = "the loading did not finish";
    return false;
}

} // namespace BenchSupport
