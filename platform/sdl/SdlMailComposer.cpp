#include "platform/sdl/SdlMailComposer.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/QokLogger.h"

namespace Nuzo {

namespace {
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string WithCrLf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

// A plain address only: nothing a mail client could read as an option.
bool PlainAddress(const std::string& address) {
    return !address.empty() && address[0] != '-' && address.find('@') != std::string::npos &&
           address.find_first_of(" \t\r\n<>\"") == std::string::npos;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
} // namespace

SdlMailComposer::SdlMailComposer(std::string documentsDir) : mDocumentsDir(std::move(documentsDir)) {
    // The client is handed the attachment's path: it may run in another
    // folder than the game.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(mDocumentsDir, ignored);
    if (!absolute.empty()) mDocumentsDir = absolute.string();
    if (!mDocumentsDir.empty() && mDocumentsDir.back() != '/') mDocumentsDir += '/';
}

SdlMailComposer::~SdlMailComposer() {
    CollectEnded();
    for (const HandedMail& handed : mHanded)
        QokLogger::Log(__LINE__, __FUNCTION__,
                       mMailProgram + " still has the log mail as the game closes; the logs stay in " +
                           handed.attachment);
}

bool SdlMailComposer::ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    const Mail mail{recipient, subject, body};
    if (!ProgramInPath(mMailProgram) && mMailProgram.find('/') == std::string::npos) {
        QokLogger::Log(__LINE__, __FUNCTION__, "no mail client: " + mMailProgram + " is not in PATH");
        return Keep(mail);
    }
    return HandToMailClient(mail) || Keep(mail);
}

bool SdlMailComposer::HandToMailClient(const Mail& mail) {
    const std::string attachment = NewFilePath(".txt");
    if (!WriteFile(attachment, mail.body)) {
        QokLogger::Warn(__LINE__, __FUNCTION__, "the logs could not be written to " + attachment + " to attach");
        return false;
    }
    std::vector<std::string> arguments{
        "--utf8",   "--subject", OneLine(mail.subject), "--body", "The logs are attached: " + FileName(attachment),
        "--attach", attachment};
    if (PlainAddress(mail.recipient)) arguments.push_back(mail.recipient);
    int error = 0;
    const int process = StartProgram(mMailProgram, arguments, &error);
    if (process < 0) {
        QokLogger::Warn(__LINE__, __FUNCTION__, mMailProgram + " could not be started (" + std::strerror(error) + ")");
        RemoveOwnFile(attachment);
        return false;
    }
    QokLogger::Log(__LINE__, __FUNCTION__,
                   "log mail handed to " + mMailProgram + ", the logs attached from " + attachment);
    mHanded.push_back({process, mail, attachment});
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
        RemoveOwnFile(handed.attachment);
        Keep(handed.mail);
        return;
    }
    // Whether the mail reached the client before it was killed is not known:
    // the attached file stays for the player.
    QokLogger::Warn(__LINE__, __FUNCTION__,
                    mMailProgram + " ended before it said whether it took the log mail (" + end.Describe() +
                        "); the logs stay in " + handed.attachment);
}

bool SdlMailComposer::Keep(const Mail& mail) {
    const std::string path = NewFilePath(".eml");
    if (!WriteFile(path, FormatMessage(mail.recipient, mail.subject, mail.body))) {
        QokLogger::Warn(__LINE__, __FUNCTION__, "log mail could not be written to " + path);
        mAlerts.push_back({kMailFailedTitle, kMailFailedMessage, kMailFailedButton});
        return false;
    }
    mLastMessageFile = path;
    QokLogger::Log(__LINE__, __FUNCTION__,
                   "no mail client (" + mMailProgram + ") took it: log mail written to " + path);
    mAlerts.push_back({kMailSavedTitle, kMailSavedMessage + path + ".", kMailSavedButton});
    return true;
}

std::string SdlMailComposer::NewFilePath(const std::string& extension) const {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = mDocumentsDir + "QokLogMail-" + stamp;
    std::string path = base + extension;
    std::error_code ignored;
    for (int second = 2; std::filesystem::exists(path, ignored); ++second)
        path = base + "-" + std::to_string(second) + extension;
    return path;
}

bool SdlMailComposer::WriteFile(const std::string& path, const std::string& contents) const {
    if (const std::string refusal = RefusalToWriteAt(path); !refusal.empty()) {
        QokLogger::Warn(__LINE__, __FUNCTION__, path + " is not written: " + refusal);
        return false;
    }
    const std::string partial = path + ".part";
    // Never through a link or into a pipe left at the partial file's name.
    std::FILE* out = NuzoCommon::OpenPrivateFileForWriting(partial, false);
    bool written = out != nullptr && std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    if (out != nullptr && std::fclose(out) != 0) written = false;
    std::error_code error;
    if (written) std::filesystem::rename(partial, path, error);
    if (!written || error) {
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

std::string SdlMailComposer::FormatMessage(const std::string& recipient, const std::string& subject,
                                           const std::string& body) {
    std::string message;
    message += "To: " + OneLine(recipient) + "\r\n";
    message += "Subject: " + OneLine(subject) + "\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    message += WithCrLf(body);
    return message;
}

} // namespace Nuzo
