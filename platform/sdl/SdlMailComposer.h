#pragma once
// The log mail on a desktop: handed to the desktop's mail client through
// xdg-email when it is installed, the logs written whole, byte for byte, to
// an attached file in the Documents folder (a mail of any size: no argument
// holds the logs) and a short body naming it. The attachments do not pile
// up (LogMailFiles.h says which stay). The client is started and watched,
// never waited for: one that stays open (a mail program xdg-email started)
// holds nothing, and its end is collected on a later loop pass and said as
// it is. When there is no client, or it cannot be started, or it refuses
// the mail (exits with a status other than 0), the mail is written as an
// ".eml" message, the logs attached, into the Documents folder for the
// player to send, and an alert names that file. Only when a file cannot be
// written does the player see the alert "Message Failed!". A client killed
// by a signal never said whether it took the mail: that is logged, with the
// file the logs are in. The log tells which.

#include <string>
#include <vector>

#include "NuzoAppFramework/log/LogMailAlert.h"
#include "NuzoAppFramework/log/LogMailComposer.h"
#include "platform/sdl/ProgramRunner.h"

namespace Nuzo {

// The alert that names the file the log mail was kept in.
constexpr const char* kMailSavedTitle = "Logs Saved";
constexpr const char* kMailSavedMessage = "No mail client could take the log mail, so it was written to ";
constexpr const char* kMailSavedButton = "OK";

class SdlMailComposer : public LogMailComposer {
public:
    explicit SdlMailComposer(const std::string& documentsDir);
    // Says how the clients that have ended ended (a refused mail is still
    // kept); one still running is left to run.
    ~SdlMailComposer() override;
    SdlMailComposer(const SdlMailComposer&) = delete;
    SdlMailComposer& operator=(const SdlMailComposer&) = delete;

    // Never waits: true once the mail is with a client or kept in a file.
    // Alerts wait for the next Poll.
    bool ComposeMail(const std::string& recipient, const std::string& subject, const LogMailBody& body) override;
    // Collects the clients that have ended, says how each ended, keeps the
    // mails they refused and shows the alerts waiting. Once a loop pass.
    void Poll();
    // Whether a client started for a mail has not been seen to end.
    bool ClientRunning() const { return !mHanded.empty(); }

    // Where the mail goes: "xdg-email" by default, looked up in PATH.
    void SetMailProgram(std::string program) { mMailProgram = std::move(program); }
    // The game's alerts by default (NuzoAppFramework/log/LogMailAlert.h).
    void SetAlertPresenter(LogMailAlertPresenter presenter) { mAlert = std::move(presenter); }
    // The file the last mail was written to; empty when none was.
    const std::string& LastMessageFile() const { return mLastMessageFile; }

private:
    struct Mail {
        std::string recipient;
        std::string subject;
        std::string attachment; // the file the logs are written to
        std::string text;       // the mail's own short text
    };
    struct HandedMail {
        int process;
        Mail mail;
    };
    struct WaitingAlert {
        std::string title;
        std::string message;
        std::string button;
    };

    // Writes the logs to the attachment; false, said in the log, when they
    // could not be.
    bool WriteAttachment(const std::string& path, const LogMailBody& body);
    // Whether a client was started with the mail; it is then watched.
    bool HandToMailClient(const Mail& mail);
    // Writes the mail, its attachment inside, as a message file, removes the
    // attachment and makes ready the alert naming the file, or, when it
    // cannot be written, the failure alert. Whether it was kept.
    bool Keep(const Mail& mail);
    void CollectEnded();
    void SayEnd(HandedMail& handed, const ProgramEnd& end);

    std::string mDocumentsDir;
    std::string mMailProgram = "xdg-email";
    LogMailAlertPresenter mAlert = PresentLogMailAlert;
    std::string mLastMessageFile;
    std::vector<HandedMail> mHanded;
    std::vector<WaitingAlert> mAlerts;
};

} // namespace Nuzo
