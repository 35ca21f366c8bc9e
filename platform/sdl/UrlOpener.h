#pragma once
// Opens a URL with the desktop's opener. Only http and https URLs are
// handed on, as one argument of the opener program, started directly
// (never through a shell), so nothing in the URL can run a command.

#include <string>

namespace Nuzo {

class UrlOpener {
public:
    // The program is looked up in PATH; "xdg-open" on a desktop.
    explicit UrlOpener(std::string program = "xdg-open") : mProgram(std::move(program)) {}

    // Whether the text is an http or https URL with a host and no control
    // characters or spaces.
    static bool IsWebUrl(const std::string& url);

    // Runs the opener with the URL and waits for it; true when it started and
    // exited with status 0. False at once for any other URL.
    bool Open(const std::string& url) const;

private:
    std::string mProgram;
};

} // namespace Nuzo
