#pragma once
// The log mail on a desktop: handed to the desktop's mail client through
// xdg-email when it is installed, else written as an ".eml" message into the
// Documents folder for the player to send. Standard output tells which.
// When the mail client reports a failure the player sees the alert
// "Message Failed!".

#include <SDL.h>

#include <functional>
#include <string>

#include "NuzoAppFramework/log/LogMailComposer.h"

namespace Nuzo {

class SdlMailComposer : public LogMailComposer {
public:
    // Shows an alert with a title, a message and one button.
    using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                              const std::string& button)>;

    // documentsDir ends in "/"; window is the alert's parent (may be null).
    SdlMailComposer(std::string documentsDir, SDL_Window* window);

    bool ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body) override;

    // Where the mail goes: "xdg-email" by default, looked up in PATH.
    void SetMailProgram(std::string program) { mMailProgram = std::move(program); }
    void SetAlertPresenter(AlertPresenter presenter) { mAlert = std::move(presenter); }
    // The file the last mail was written to; empty when none was.
    const std::string& LastMessageFile() const { return mLastMessageFile; }

    // The message as an RFC 5322 text: plain text in UTF-8, lines ending in
    // CR LF. Header values lose any line breaks.
    static std::string FormatMessage(const std::string& recipient, const std::string& subject, const std::string& body);

private:
    bool SendWithMailClient(const std::string& recipient, const std::string& subject, const std::string& body);
    bool WriteMessageFile(const std::string& recipient, const std::string& subject, const std::string& body);

    std::string mDocumentsDir;
    std::string mMailProgram = "xdg-email";
    AlertPresenter mAlert;
    std::string mLastMessageFile;
};

} // namespace Nuzo
