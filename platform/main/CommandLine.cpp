#include "platform/main/CommandLine.h"

#include "platform/main/ServerUrlCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace Nuzo {

namespace {
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

// Numbers are digits only, as the server's port is: no sign, no blank.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number in text when it is written in digits only and lies from low
// to high.
std::optional<unsigned long long> ParseNumber(const std::string& text, unsigned long long low,
                                              unsigned long long high) {
    if (!AllDigits(text)) return std::nullopt;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || value < low || value > high) return std::nullopt;
    return value;
}

// What a number option needs, its rule in words: "--steps needs a whole
// number from 1 to 100000000, in digits only (no sign or blank)".
std::string NumberRule(const std::string& option, unsigned long long low, unsigned long long high) {
    return option + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", in digits only (no sign or blank)";
}

struct OptionHelp {
    const char* name;
    const char* value; // empty for a switch
    const char* text;
    const char* shortName = nullptr; // the same option in one letter, if any
};

// Every option the program takes, in the order the usage lists them.
constexpr OptionHelp kOptions[] = {
    {"--headless", "", "run without a display or sound device, on a virtual clock"},
    {"--script", "FILE", "headless: the script of touches, turns, focus changes and shots"},
    {"--shots", "DIR", "headless: where the script's screenshots go (default: .)"},
    {"--steps", "N", "headless: run N update steps (default: script's end, else its last line, at least 300)"},
    {"--home", "DIR", "the Documents folder: profile, logs, preferences"},
    {"--bundle", "DIR", "read the resources from DIR, not bundle/ beside the program"},
    {"--orientation", "1-4", "the device at start: 1 upright, 2 upside down, 3 and 4 landscape"},
    {"--device", "phone|mediaplayer|tablet", "the device the game runs on (default: phone)"},
    {"--rgba8", "", "headless: draw in 32-bit colour instead of 16-bit"},
    {"--scale", "1-8", "window: pixels per point (default: 2)"},
    {"--open-url", "URL", "hand the game URL after start-up, as a link opened on the device"},
    {"--run-ms", "N", "window: close after N milliseconds"},
    {"--window-shot", "FILE", "window: write a PNG of the window as it closes"},
    {"--online-server", "URL", "social network at URL, game server at URL/lmx/mobile/"},
    {"--board-seed", "N", "deal every board from seed N (0 to 4294967295), not the clock"},
    {"--help", "", "print this and exit", "-h"},
};

// The option's long name for either of its names; empty for no option.
std::string OptionName(const std::string& arg) {
    for (const OptionHelp& option : kOptions)
        if (arg == option.name || (option.shortName != nullptr && arg == option.shortName)) return option.name;
    return {};
}

std::string MakeUsage() {
    std::string usage = "usage: zororare [option...]\n";
    for (const OptionHelp& option : kOptions) {
        std::string call = option.shortName != nullptr ? std::string(option.shortName) + ", " + option.name : option.name;
        if (*option.value != '\0') call += std::string(" ") + option.value;
        call.resize(std::max<size_t>(call.size() + 2, 35), ' ');
        usage += "  " + call + option.text + "\n";
    }
    return usage;
}
} // namespace

const char* CommandLine::Usage() {
    static const std::string usage = MakeUsage();
    return usage.c_str();
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string arg = OptionName(args[i]);
        // A missing value must not take the next option for one: "--home
        // --headless" would make a Documents folder named "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--") || !OptionName(args[i + 1]).empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty name would silently mean none, or the default: for
        // --home, the player's real profile; for --script, no script.
        auto named = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = arg + " needs a " + what;
                return false;
            }
            return true;
        };
        auto folder = [&](std::string& out) { return named(out, "folder"); };
        auto number = [&](unsigned long long low, unsigned long long high) -> std::optional<unsigned long long> {
            std::string text;
            if (!value(text)) return std::nullopt;
            std::optional<unsigned long long> parsed = ParseNumber(text, low, high);
            if (!parsed) error = NumberRule(arg, low, high);
            return parsed;
        };
        // Stores the option's number in out; false when it has none.
        auto whole = [&](int& out, int low, int high) {
            const std::optional<unsigned long long> parsed = number(low, high);
            if (parsed) out = static_cast<int>(*parsed);
            return parsed.has_value();
        };
        std::string text;
        if (arg.empty()) {
            error = "unknown option " + args[i];
            return std::nullopt;
        }
        if (arg == "--help") line.help = true;
        else if (arg == "--headless") line.headless = true;
        else if (arg == "--rgba8") line.rgba8 = true;
        else if (arg == "--script") { if (!named(line.scriptPath, "file")) return std::nullopt; }
        else if (arg == "--shots") { if (!folder(line.shotsDir)) return std::nullopt; }
        else if (arg == "--home") { if (!folder(line.homeDir)) return std::nullopt; }
        else if (arg == "--bundle") { if (!folder(line.bundleDir)) return std::nullopt; }
        else if (arg == "--steps") { if (!whole(line.steps, 1, 100000000)) return std::nullopt; }
        else if (arg == "--scale") { if (!whole(line.scale, 1, 8)) return std::nullopt; }
        else if (arg == "--run-ms") { if (!whole(line.runMilliseconds, 1, 86400000)) return std::nullopt; }
        else if (arg == "--orientation") {
            if (!value(text)) return std::nullopt;
            const std::optional<unsigned long long> orientation = ParseNumber(text, 1, 4);
            if (!orientation) { error = "--orientation needs 1, 2, 3 or 4"; return std::nullopt; }
            line.orientation = static_cast<int>(*orientation);
        } else if (arg == "--board-seed") {
            const std::optional<unsigned long long> seed = number(0, 4294967295ULL);
            if (!seed) return std::nullopt;
            line.boardSeed = static_cast<uint32_t>(*seed);
        } else if (arg == "--open-url") { if (!named(line.launchUrl, "URL")) return std::nullopt; }
        else if (arg == "--window-shot") { if (!named(line.windowShot, "file")) return std::nullopt; }
        else if (arg == "--online-server") {
            if (!value(line.onlineServer)) return std::nullopt;
            const std::string refusal = ServerUrlRefusal(line.onlineServer);
            if (!refusal.empty()) {
                error = "--online-server " + refusal;
                return std::nullopt;
            }
        }
        else if (arg == "--device") {
            if (!value(text)) return std::nullopt;
            if (text == "phone") line.deviceType = 0;
            else if (text == "mediaplayer") line.deviceType = 1;
            else if (text == "tablet") line.deviceType = 2;
            else { error = "--device needs phone, mediaplayer or tablet"; return std::nullopt; }
        } else {
            error = arg + " is listed but not read";
            return std::nullopt;
        }
    }
    return line;
}

std::string ResolveDocumentsDir(const std::string& homeOption, const char* zororareHome, const char* xdgDataHome,
                                const char* home) {
    if (!homeOption.empty()) return WithSlash(homeOption);
    if (zororareHome && *zororareHome) return WithSlash(zororareHome);
    // A relative XDG_DATA_HOME is invalid by the XDG base-directory rules and
    // ignored, as they ask: the default applies.
    if (xdgDataHome && *xdgDataHome == '/') return WithSlash(std::string(xdgDataHome) + "/zororare");
    return WithSlash(std::string(home && *home ? home : ".") + "/.local/share/zororare");
}

} // namespace Nuzo
