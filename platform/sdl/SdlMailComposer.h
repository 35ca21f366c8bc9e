#pragma once
// The log mail on a desktop: handed to the desktop's mail client through
// xdg-email when it is installed. When there is none, or it cannot take the
// mail (it fails to start or exits with a failure), the mail is written as
// an ".eml" message into the Documents folder for the player to send, and
// an alert names that file. Only when the file cannot be written either does
// the player see the alert "Message Failed!". Standard output tells which.

#include <SDL.h>

#include <functional>
#include <string>

#include "NuzoAppFramework/log/LogMailComposer.h"

namespace Nuzo {

// The alert that names the file the log mail was kept in.
constexpr const char* kMailSavedTitle = "Logs Saved";
constexpr const char* kMailSavedMessage = "No mail client could take the log mail, so it was written to ";
constexpr const char* kMailSavedButton = "OK";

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
    void Alert(const std::string& title, const std::string& message, const std::string& button);
    // Whether the mail client took the mail (exit status 0).
    bool SendWithMailClient(const std::string& recipient, const std::string& subject, const std::string& body);
    bool WriteMessageFile(const std::string& recipient, const std::string& subject, const std::string& body);

    std::string mDocumentsDir;
    std::string mMailProgram = "xdg-email";
    AlertPresenter mAlert;
    std::string mLastMessageFile;
};

} // namespace Nuzo
