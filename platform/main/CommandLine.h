#pragma once
// The program's command line; Usage() lists every option, one a line.
//
// Without --headless the game runs in a window where there is a display
// ($DISPLAY or $WAYLAND_DISPLAY, and SDL's video starting), else headless.
// --scale sets the window's pixels per point (2 by default); --open-url
// hands the application a URL after launch, as the platform's URL-open
// event does; --run-ms closes the window after that long and --window-shot
// writes a PNG of the window just before.
//
// --online-server names the local online servers (tests/fakes) the
// one-minute mode talks to: the social network at URL, the game server at
// URL/lmx/mobile/. URL is http or https with a host, a port and a path at
// most, plain http only to this machine (ServerUrlCheck.h); anything else is
// refused rather than left to fail offline. Without it the build's
// configured servers are used, and without those the game stays offline.
// --board-seed deals every board, classic and one-minute, from the seed N
// (0 to 4294967295) instead of the clock, so a game can be replayed.
//
// --home (or the environment variable ZORORARE_HOME) puts the Documents
// folder elsewhere, so tests never touch a real profile; without either it is
// $XDG_DATA_HOME/zororare, else ~/.local/share/zororare. An empty --home,
// --bundle or --shots is refused rather than taken for the default, as an
// empty file or URL is.
//
// A value never begins with "--" and is never an option's name: an option
// whose value is missing is refused by name instead of taking the next
// option for its value. Numbers are written in digits only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

struct CommandLine {
    bool help = false; // -h or --help: print the usage and exit
    bool headless = false;
    std::string scriptPath;
    std::string shotsDir = ".";
    int steps = -1; // -1: the script's end, else 300 steps
    std::string homeDir;
    std::string bundleDir;
    int orientation = 1;
    int deviceType = 0;
    bool rgba8 = false;
    int scale = 2;
    std::string launchUrl;
    int runMilliseconds = 0; // 0: until the window is closed
    std::string windowShot;
    std::string onlineServer;
    std::optional<uint32_t> boardSeed;

    // Parses the arguments (without the program name); on failure returns
    // nothing and sets error to a one-line message.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    // "usage: zororare [option...]" and then each option the parser takes,
    // with its value and what it does, one a line.
    static const char* Usage();
};

// The Documents folder for the given --home value and environment, ending
// in "/": --home, else ZORORARE_HOME, else $XDG_DATA_HOME/zororare (when
// XDG_DATA_HOME is an absolute path), else $HOME/.local/share/zororare.
std::string ResolveDocumentsDir(const std::string& homeOption, const char* zororareHome, const char* xdgDataHome,
                                const char* home);

} // namespace Nuzo
