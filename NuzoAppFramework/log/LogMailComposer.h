#pragma once
// How the logger hands a composed log mail to the platform. The window shell
// supplies the real composer; without one, mailing does nothing visible.

#include <string>

namespace Nuzo {

class LogMailBody;

// The alert a composer shows when the mail could neither be sent nor kept.
constexpr const char* kMailFailedTitle = "Message Failed!";
constexpr const char* kMailFailedMessage = "Your email has failed to send";
constexpr const char* kMailFailedButton = "Dismiss";

class LogMailComposer {
public:
    virtual ~LogMailComposer() = default;

    // Shows (or sends) one plain-text message; the platform picks its form
    // (the desktop's attaches the body as a file). Never waits for a mail
    // program. False when this system could neither send the mail nor keep
    // it for the player.
    virtual bool ComposeMail(const std::string& recipient, const std::string& subject, const LogMailBody& body) = 0;
};

} // namespace Nuzo
