#include "platform/sdl/SdlMailComposer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "Common/AtomicFile.h"
#include "Common/CommonConversions.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/LogMailBody.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "platform/sdl/LogMailFiles.h"
#include "platform/sdl/MailMessageFile.h"

namespace Nuzo {

namespace {
// A plain address only: nothing a mail client could read as an option.
bool PlainAddress(const std::string& address) {
    return !address.empty() && address[0] != '-' && address.find('@') != std::string::npos &&
           address.find_first_of(" \t\r\n<>\"") == std::string::npos;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The mail's own short text: the attachment's name, and the logs it goes
// without.
std::string ShortText(const std::string& attachment, const LogMailBody& body) {
    std::string text = "The logs are attached: " + FileName(attachment);
    const std::vector<std::string> leftOut = body.LeftOut();
    for (size_t i = 0; i < leftOut.size(); ++i) text += (i == 0 ? "; left out: " : ", ") + leftOut[i];
    return text;
}

// The length of the UTF-8 sequence at the position; 0 when none is
// there.
size_t Utf8SequenceAt(const std::string& text, size_t pos) {
    for (size_t length = 1; length <= 4 && pos + length <= text.size(); ++length) {
        const std::string piece = text.substr(pos, length);
        const std::wstring decoded = NuzoCommon::UTF8StringToWString(piece);
        if (decoded.size() == 1 && NuzoCommon::WStringToUTF8String(decoded) == piece) return length;
    }
    return 0;
}

// The path as the game's text can show it: UTF-8 as it is, and each byte
// that is not part of UTF-8 (a folder named in Latin-1) as "?", as ls shows
// it in a UTF-8 locale; the text would end at such a byte.
std::string ShownPath(const std::string& path) {
    std::string shown;
    for (size_t pos = 0; pos < path.size();) {
        const size_t length = Utf8SequenceAt(path, pos);
        shown += length > 0 ? path.substr(pos, length) : "?";
        pos += std::max<size_t>(length, 1);
    }
    return shown;
}

// Writes what the writer hands its sink to the file at the path, all or
// nothing; false with the reason (the read or the write that failed, or the
// Documents folder that refuses it: another copy's).
bool WriteWhole(const std::string& path,
                const std::function<bool(const LogMailBody::ByteSink& sink, std::string& reason)>& write,
                std::string& reason) {
    reason = RefusalToWriteAt(path);
    if (!reason.empty()) return false;
    NuzoCommon::AtomicFileWriter writer;
    if (writer.Open(path) &&
        write([&writer](const char* data, size_t size) { return writer.Write(data, size); }, reason) &&
        writer.Commit())
        return true;
    if (reason.empty()) reason = writer.Failure().Reason();
    return false;
}
} // namespace

SdlMailComposer::SdlMailComposer(const std::string& documentsDir) : mDocumentsDir(LogMailFolder(documentsDir)) {}

SdlMailComposer::~SdlMailComposer() {
    CollectEnded();
    for (const HandedMail& handed : mHanded)
        QokLogger::Log(__LINE__, __FUNCTION__,
                       mMailProgram + " still has the log mail as the game closes; the logs stay in " +
                           handed.mail.attachment);
}

bool SdlMailComposer::ComposeMail(const std::string& recipient, const std::string& subject, const LogMailBody& body) {
    const std::string attachment = NewLogMailPath(mDocumentsDir, ".txt");
    const Mail mail{recipient, subject, attachment, ShortText(attachment, body)};
    if (!WriteAttachment(mail.attachment, body)) {
        mAlerts.push_back({kMailFailedTitle, kMailFailedMessage, kMailFailedButton});
        return false;
    }
    if (!ProgramInPath(mMailProgram) && mMailProgram.find('/') == std::string::npos) {
        QokLogger::Log(__LINE__, __FUNCTION__, "no mail client: " + mMailProgram + " is not in PATH");
        return Keep(mail);
    }
    if (!HandToMailClient(mail)) return Keep(mail);
    // Only once a newer mail is with a client: a mail that failed, or was
    // kept as a message, takes no older attachment with it.
    LogLogMailSweep(RemoveOldLogMailAttachments(mDocumentsDir, kLogMailAttachmentsKept));
    return true;
}

bool SdlMailComposer::WriteAttachment(const std::string& path, const LogMailBody& body) {
    std::string reason;
    if (WriteWhole(
            path,
            [&body](const LogMailBody::ByteSink& sink, std::string& readFailure) {
                return body.WriteTo(sink, readFailure);
            },
            reason))
        return true;
    QokLogger::Warn(__LINE__, __FUNCTION__,
                    "the logs could not be written to " + path + " (" + reason + "): the log mail failed");
    return false;
}

bool SdlMailComposer::HandToMailClient(const Mail& mail) {
    std::vector<std::string> arguments{"--utf8", "--subject", OneLine(mail.subject), "--body", mail.text,
                                       "--attach", mail.attachment};
    if (PlainAddress(mail.recipient)) arguments.push_back(mail.recipient);
    int error = 0;
    // The entry names the attachment to every program the client starts,
    // so none is removed while one of them runs.
    const int process =
        StartProgram(mMailProgram, arguments, &error, {{kLogMailAttachmentVariable, mail.attachment}});
    if (process < 0) {
        QokLogger::Warn(__LINE__, __FUNCTION__, mMailProgram + " could not be started (" + std::strerror(error) + ")");
        return false;
    }
    QokLogger::Log(__LINE__, __FUNCTION__,
                   "log mail handed to " + mMailProgram + ", the logs attached from " + mail.attachment);
    mHanded.push_back({process, mail});
    return true;
}

void SdlMailComposer::CollectEnded() {
    std::erase_if(mHanded, [this](HandedMail& handed) {
        const std::optional<ProgramEnd> end = ProgramEnded(handed.process);
        if (end) SayEnd(handed, *end);
        return end.has_value();
    });
}

void SdlMailComposer::Poll() {
    CollectEnded();
    // Taken first: a presenter may start another mail.
    std::vector<WaitingAlert> alerts;
    alerts.swap(mAlerts);
    for (const WaitingAlert& alert : alerts)
        if (mAlert) mAlert(alert.title, alert.message, alert.button);
}

void SdlMailComposer::SayEnd(HandedMail& handed, const ProgramEnd& end) {
    if (end.kind == ProgramEnd::Kind::Exited && end.number == 0) {
        QokLogger::Log(__LINE__, __FUNCTION__, mMailProgram + " took the log mail");
        return;
    }
    if (end.kind == ProgramEnd::Kind::Exited) {
        // xdg-email exits 3 where no mail program is set up, 4 when it fails.
        QokLogger::Warn(__LINE__, __FUNCTION__, mMailProgram + " could not take the log mail (" + end.Describe() + ")");
        Keep(handed.mail);
        return;
    }
    // Whether the mail reached the client before it was killed is not known:
    // the attached file stays for the player, as the newest attachments do.
    QokLogger::Warn(__LINE__, __FUNCTION__,
                    mMailProgram + " ended before it said whether it took the log mail (" + end.Describe() +
                        "); the logs stay in " + handed.mail.attachment);
}

bool SdlMailComposer::Keep(const Mail& mail) {
    const std::string path = NewLogMailPath(mDocumentsDir, ".eml");
    const MailMessage message{mail.recipient, mail.subject, mail.text, mail.attachment};
    std::string reason;
    const bool written = WriteWhole(
        path,
        [&message](const LogMailBody::ByteSink& sink, std::string& readFailure) {
            return WriteMailMessage(message, sink, readFailure);
        },
        reason);
    // The message holds the logs now; a message that could not be written
    // leaves nothing behind either.
    RemoveOwnFile(mail.attachment);
    if (!written) {
        QokLogger::Warn(__LINE__, __FUNCTION__, "log mail could not be written to " + path + " (" + reason + ")");
        mAlerts.push_back({kMailFailedTitle, kMailFailedMessage, kMailFailedButton});
        return false;
    }
    mLastMessageFile = path;
    QokLogger::Log(__LINE__, __FUNCTION__,
                   "no mail client (" + mMailProgram + ") took it: log mail written to " + path);
    mAlerts.push_back({kMailSavedTitle, kMailSavedMessage + ShownPath(path) + ".", kMailSavedButton});
    return true;
}

} // namespace Nuzo
