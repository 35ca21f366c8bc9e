#include "platform/sdl/SdlMailComposer.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "platform/sdl/ProgramRunner.h"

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

void ShowSdlAlert(SDL_Window* window, const std::string& title, const std::string& message, const std::string& button) {
    SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
    SDL_MessageBoxData data{SDL_MESSAGEBOX_ERROR, window, title.c_str(), message.c_str(), 1, buttons, nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) NuzoCommon::PrintDiagnostic("%s: %s\n", title.c_str(), message.c_str());
}
} // namespace

SdlMailComposer::SdlMailComposer(std::string documentsDir, SDL_Window* window)
    : mDocumentsDir(std::move(documentsDir)),
      mAlert([window](const std::string& title, const std::string& message, const std::string& button) {
          ShowSdlAlert(window, title, message, button);
      }) {}

bool SdlMailComposer::ComposeMail(const std::string& recipient, const std::string& subject, const std::string& body) {
    const bool clientFound = ProgramInPath(mMailProgram) || mMailProgram.find('/') != std::string::npos;
    if (clientFound && SendWithMailClient(recipient, subject, body)) return true;
    // No client, or one that could not take the mail (xdg-email without a
    // mail program exits 3): the logs are kept in a file, and the player
    // told where, rather than the sheet closing as if they had been sent.
    if (WriteMessageFile(recipient, subject, body)) {
        Alert(kMailSavedTitle, kMailSavedMessage + mLastMessageFile + ".", kMailSavedButton);
        return true;
    }
    Alert(kMailFailedTitle, kMailFailedMessage, kMailFailedButton);
    return false;
}

void SdlMailComposer::Alert(const std::string& title, const std::string& message, const std::string& button) {
    if (mAlert) mAlert(title, message, button);
}

bool SdlMailComposer::SendWithMailClient(const std::string& recipient, const std::string& subject,
                                         const std::string& body) {
    std::vector<std::string> arguments{"--utf8", "--subject", OneLine(subject), "--body", body};
    if (PlainAddress(recipient)) arguments.push_back(recipient);
    QokLogger::Log(__LINE__, __FUNCTION__, "log mail handed to " + mMailProgram);
    const int status = RunProgram(mMailProgram, arguments);
    if (status == 0) return true;
    QokLogger::Warn(__LINE__, __FUNCTION__,
                    mMailProgram + " could not take the log mail (" +
                        (status < 0 ? std::string("not started") : "exit status " + std::to_string(status)) + ")");
    return false;
}

bool SdlMailComposer::WriteMessageFile(const std::string& recipient, const std::string& subject,
                                       const std::string& body) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string path = mDocumentsDir + "QokLogMail-" + stamp + ".eml";
    const std::string partial = path + ".part";
    {
        // Never through a link or into a pipe left at the partial file's name.
        std::FILE* out = NuzoCommon::OpenPrivateFileForWriting(partial, false);
        const std::string message = FormatMessage(recipient, subject, body);
        bool written = out != nullptr && std::fwrite(message.data(), 1, message.size(), out) == message.size();
        if (out != nullptr && std::fclose(out) != 0) written = false;
        if (!written) {
            QokLogger::Warn(__LINE__, __FUNCTION__, "log mail could not be written to " + path);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        QokLogger::Warn(__LINE__, __FUNCTION__, "log mail could not be written to " + path);
        std::filesystem::remove(partial, error);
        return false;
    }
    mLastMessageFile = path;
    QokLogger::Log(__LINE__, __FUNCTION__, "no mail client (" + mMailProgram + ") took it: log mail written to " + path);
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
