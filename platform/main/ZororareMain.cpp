// The program: the game in a window where there is a display, else (or
// with --headless) in the headless shell.
#include "Common/Diagnostics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/download/CurlContentFetcher.h"
#include "platform/headless/HeadlessShell.h"
#include "platform/main/AddressSpaceCheck.h"
#include "platform/main/CloseDelay.h"
#include "platform/main/CommandLine.h"
#include "platform/main/DocumentsFolderLock.h"
#include "platform/main/HeldDocumentsFolder.h"
#include "platform/main/LineBreaks.h"
#include "platform/main/OnlineSetup.h"
#include "platform/main/ProcessSignals.h"
#include "platform/main/RunFiles.h"
#include "platform/main/StandardStreams.h"
#include "platform/sdl/DisplayConnection.h"
#include "platform/sdl/LogMailFiles.h"
#include "platform/sdl/WindowShell.h"
#include "source/app/AppMain.h"
#include "source/app/ZorORAre.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace Nuzo;

namespace {

std::string ExecutableDir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

bool ReadScript(const std::string& path, HeadlessScript& script, std::string& error) {
    if (path.empty()) return true;
    std::string text;
    if (!ReadScriptText(path, text, error)) return false;
    std::optional<HeadlessScript> parsed = HeadlessScript::Parse(text, error);
    if (!parsed) {
        error = path + ": " + error;
        return false;
    }
    script = *parsed;
    return true;
}

// Every message may quote outside input (a path, a script line).
void PrintError(const std::string& message) {
    NuzoCommon::WriteDiagnosticError("zororare: " + EscapeControlCharacters(message) + "\n");
}

// A game that could not load its resources ran on its loading screen: say
// why and fail the run.
int ReportStartupFailure() {
    const std::string& failure = AppStartupFailure();
    if (failure.empty()) return 0;
    PrintError("cannot start: " + failure);
    return 1;
}

// A start refused before the application exists ends with the reason on
// standard error and in the log, as a run of its own as every start is.
int RefuseStart(const std::string& documentsDir, const std::string& reason) {
    SetAppDataFolder(documentsDir);
    QokLogger::Open();
    QokLogger::Warn(__LINE__, __FUNCTION__, "cannot start: " + reason);
    QokLogger::Close();
    PrintError("cannot start: " + reason);
    return 1;
}

// A start on a Documents folder that another running copy holds ends with
// the reason on standard error and, for a window where a display is there,
// the same words in a message box: a launcher shows no terminal. Both get
// the words in lines that fit an 80-column terminal, and the box, as wide
// as its longest line, a small screen. A close signal ends the refusal at
// once, box and all: a logout does not wait for someone to close it.
// Nothing goes into the folder, not even the log: it is the other copy's.
int RefuseFolderInUse(const CommandLine& line, const std::string& documentsDir, pid_t holder) {
    // An 80-column terminal's with room to spare; in the fonts of a message
    // box, half a 1,024-pixel screen or so.
    constexpr size_t kRefusalColumns = 72;
    constexpr int kRefused = 1;
    const std::string said = "zororare: " + EscapeControlCharacters(DocumentsFolderInUseMessage(documentsDir, holder));
    std::string text;
    for (const std::string& shown : BreakIntoLines(said, kRefusalColumns)) text += shown + "\n";
    NuzoCommon::WriteDiagnosticError(text);
    EndAtOnceOnCloseSignals(kRefused);
    if (!line.headless && WindowShell::FindDisplay().UsableAndNamed()) {
        text.pop_back();
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "zororare", text.c_str(), nullptr);
    }
    return kRefused;
}

using AppEntry = std::function<void()>;

// A close that a signal asked for, as the shell's loop finds it between
// frames. Lives on the main thread, as the loop does.
class SignalledClose {
public:
    // Takes a pending close signal; true once one has come.
    bool Requested() {
        if (mSignal == 0 && (mSignal = TakeCloseSignal()) != 0)
            QokLogger::Log(__LINE__, __FUNCTION__, std::string("closing on ") + CloseSignalName(mSignal));
        return mSignal != 0;
    }
    bool Happened() const { return mSignal != 0; }

private:
    int mSignal = 0;
};

// The application's end, however the close began: from here a hangup is
// ignored, and only a second request by SIGTERM or SIGINT ends the program
// at once.
void CloseApplication() {
    HearCloseSignalsAsDuringTheClose();
    DelayTheCloseWhenAsked();
    AppExit();
}

// The application's start, then a warning about the start into the log the
// application has just opened for this run, and the log mail's older
// attachments removed (saying so there too).
AppEntry LaunchApplication(const std::string& warning, const std::string& documentsDir) {
    return [warning, documentsDir] {
        AppMain();
        if (!warning.empty()) QokLogger::Warn(__LINE__, __FUNCTION__, warning);
        LogLogMailSweep(RemoveOldLogMailAttachments(documentsDir, kLogMailAttachmentsKept));
    };
}

int RunHeadless(const CommandLine& line, const std::string& documentsDir, const std::string& bundleDir,
                const AppEntry& launch, SignalledClose& signalled) {
    HeadlessScript script;
    std::string error;
    if (!ReadScript(line.scriptPath, script, error) || !PrepareShotsFolder(line.shotsDir, error)) {
        PrintError(error);
        return 2;
    }
    if (line.steps > 0) script.endStep = line.steps;
    if (!script.EveryLineRuns(error)) {
        PrintError(line.scriptPath + ": " + error);
        return 2;
    }
    HeadlessOptions options;
    options.shotsDir = line.shotsDir;
    options.documentsDir = documentsDir;
    options.resourceDir = bundleDir;
    options.startupOrientation = line.orientation;
    options.deviceType = line.deviceType;
    options.colorFormat = line.rgba8 ? EglColorFormat::Rgba8 : EglColorFormat::Rgb565;
    options.launchUrl = line.launchUrl;
    options.closeRequested = [&signalled] { return signalled.Requested(); };
    HeadlessShell shell(options, script);
    shell.SetPrelaunch(AppPrelaunch);
    if (!shell.Run(launch, CloseApplication, error)) {
        PrintError(error);
        return 1;
    }
    NuzoCommon::PrintDiagnostic("zororare: headless run of %d update steps in %d frames\n", shell.StepsRun(),
                                shell.FramesRun());
    if (const int failed = ReportStartupFailure()) return failed;
    // A close asked for while the game loaded stopped the loading, which
    // is no failure of the run.
    if (!shell.LoadingFinished() && !signalled.Happened()) {
        const int steps = shell.EndStep();
        PrintError("loading did not finish within " + std::to_string(steps) +
                   (steps == 1 ? " update step" : " update steps"));
        return 1;
    }
    return 0;
}

int RunWindow(const CommandLine& line, const std::string& documentsDir, const std::string& bundleDir,
              const AppEntry& launch, SignalledClose& signalled) {
    WindowShellOptions options;
    // The shot is written as the run ends: a path that cannot take it is
    // refused now, not after the whole run.
    std::string refusal;
    if (!line.windowShot.empty() && !CheckWindowShotPath(line.windowShot, refusal)) {
        PrintError(refusal);
        return 2;
    }
    options.documentsDir = documentsDir;
    options.resourceDir = bundleDir;
    options.deviceType = line.deviceType;
    options.startupOrientation = line.orientation;
    options.scale = line.scale;
    options.launchUrl = line.launchUrl;
    options.runMilliseconds = line.runMilliseconds;
    options.screenshotPath = line.windowShot;
    options.closeRequested = [&signalled] { return signalled.Requested(); };
    WindowShell shell(options);
    shell.SetPrelaunch(AppPrelaunch);
    std::string error;
    int status = 1;
    if (shell.Run(launch, CloseApplication, error)) {
        status = ReportStartupFailure();
    } else if (const std::string gone = shell.WindowMade() ? "" : NamedDisplayGoneReason(); !gone.empty()) {
        // The server ended as the window was made: the start ends as on a
        // display that cannot be used, whatever part met the break first.
        return RefuseStart(documentsDir, gone);
    } else {
        PrintError(error);
    }
    // The game is closed and saved; a display that goes away as the window
    // is released ends the run with what it has said.
    EndTheProcessOnDisplayLoss(status);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread is made: each inherits the signals main holds.
    PrepareProcessSignals();
    PrepareStandardStreams();
    SetProgramVersion(L"" ZR_SHORT_VERSION, ZR_BUILD_VERSION);
    // The content update fetches through this for the whole run; it only
    // contacts a server when the bundle names one.
    CurlContentFetcher contentFetcher;
    DynamicContent::SetContentFetcher(&contentFetcher);
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        PrintError(error);
        std::fputs(CommandLine::Usage(), stderr);
        return 2;
    }
    if (line->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    std::string documentsDir =
        ResolveDocumentsDir(line->homeDir, std::getenv("ZORORARE_HOME"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string warning;
    // Where no folder can be, the log cannot be either: the reason goes to
    // standard error only.
    if (!PrepareDocumentsFolder(documentsDir, warning, error)) {
        PrintError("cannot start: " + error);
        return 1;
    }
    // Before anything is read or written there, the log's rotation first
    // among them; held until the process ends.
    const DocumentsFolderLock folderLock = LockDocumentsFolder(documentsDir);
    if (folderLock.outcome == DocumentsFolderLock::Outcome::InUse)
        return RefuseFolderInUse(*line, documentsDir, folderLock.holder);
    if (!warning.empty()) PrintError("warning: " + warning);
    if (folderLock.outcome == DocumentsFolderLock::Outcome::NotLockable)
        PrintError("warning: " + DocumentsFolderNotLockedWarning(documentsDir, folderLock.reason));
    // Every write there from now on first makes sure the path still names
    // the folder held.
    if (folderLock.outcome == DocumentsFolderLock::Outcome::Held)
        GuardHeldDocumentsFolder(documentsDir, folderLock.descriptor);
    // Before anything makes a thread or a GL context: short of address
    // space, the GL driver's context creation crashes instead of failing.
    const AddressSpaceVerdict addressSpace = CheckThisProcessAddressSpace();
    if (!addressSpace.refusal.empty()) return RefuseStart(documentsDir, addressSpace.refusal);
    if (!addressSpace.warning.empty()) PrintError("warning: " + addressSpace.warning);
    std::string bundleDir = line->bundleDir.empty() ? ExecutableDir() + "/bundle/" : line->bundleDir;
    if (bundleDir.back() != '/') bundleDir.push_back('/');
    // Without its manifest the game would load nothing and wait on an empty
    // screen: a bundle that is missing or unreadable ends the start here.
    if (!CheckBundleFolder(bundleDir, ZorORAre::kManifestName, error)) return RefuseStart(documentsDir, error);
    SetDeveloperBoardSeed(line->boardSeed);
    // The online mode's transport, social-network client and session file,
    // for the whole run; offline when no server is configured.
    OnlineSetup online(ResolveOnlineServers(line->onlineServer), documentsDir);
    const AppEntry launch = LaunchApplication(addressSpace.warning, documentsDir);
    SignalledClose signalled;
    if (!line->headless) {
        // A display that goes away from the first moment of the window's
        // start, before the game runs, ends the start as one that cannot be
        // used does.
        WatchDisplaysFromTheStart(
            [documentsDir](const std::string& reason) { _exit(RefuseStart(documentsDir, reason)); });
        const DisplayFound display = WindowShell::FindDisplay();
        if (!display.unusable.empty()) return RefuseStart(documentsDir, display.unusable);
        if (display.named) return RunWindow(*line, documentsDir, bundleDir, launch, signalled);
    }
    return RunHeadless(*line, documentsDir, bundleDir, launch, signalled);
}
