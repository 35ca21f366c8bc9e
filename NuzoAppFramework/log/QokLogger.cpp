#include "NuzoAppFramework/log/QokLogger.h"

#include "Common/CommonConversions.h"
#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/log/LogDeviceInfo.h"
#include "NuzoAppFramework/log/LogMailAlert.h"
#include "NuzoAppFramework/log/LogMailBody.h"
#include "NuzoAppFramework/log/LogMailComposer.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Win32Fakery/Win32Clock.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace Nuzo {

namespace {
using Lock = std::lock_guard<std::recursive_mutex>;

// The mailbox of this machine's own user for the game: mail that reaches
// it stays here; a developer types the address the logs are for.
constexpr const char* kDefaultRecipient = "zororare@localhost";
constexpr const char* kWarningPrefix = "WARNING: ";

// A log file that refuses its lines cannot say so itself: standard error
// does, so that a reader knows why the log holds nothing.
void SayLogFileRefused(const char* what, const std::string& path, int error) {
    NuzoCommon::WriteDiagnosticError("zororare: cannot " + std::string(what) + " the log file " + path + ": " +
                                     std::strerror(error) + "; log lines reach standard output only\n");
}

// Whether anything at all is at the path. Only looked at, never opened: a
// pipe placed there must not stop start-up.
bool SomethingAt(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}
} // namespace

FILE* QokLogger::s_pFile = nullptr;
bool QokLogger::s_refusalSaid = false;
int QokLogger::s_frameCnt = 0;
const std::string QokLogger::s_szLogName1 = "L1_QokLog.txt";
const std::string QokLogger::s_szLogName2 = "L2_QokLog.txt";
const std::string QokLogger::s_szLogName3 = "L3_QokLog.txt";
std::string QokLogger::s_szLogPath1;
std::string QokLogger::s_szLogPath2;
std::string QokLogger::s_szLogPath3;
std::string QokLogger::s_emailAddress = kDefaultRecipient;
LogMailComposer* QokLogger::s_mailComposer = nullptr;
QokLogger::TickSource QokLogger::s_tickSource = nullptr;
std::recursive_mutex QokLogger::s_mutex;

void QokLogger::Open() {
    // A file refused by its size is said in the log, whoever's reader met it.
    NuzoCommon::SetOversizeLog([](const std::string& line) { Warn(__LINE__, "FileSizeLimit", line); });
    Lock lock(s_mutex);
    if (s_pFile) std::fclose(s_pFile);
    s_pFile = nullptr;
    s_refusalSaid = false;

    // The folder is the application data folder, set by start-up before the
    // application object (and so the logger) is created.
    const std::string& folder = GetAppDataFolder();
    s_szLogPath1 = folder + s_szLogName1;
    s_szLogPath2 = folder + s_szLogName2;
    s_szLogPath3 = folder + s_szLogName3;
    if (folder.empty()) {
        NuzoCommon::PrintDiagnostic("No application data folder: logging to standard output only\n");
        return;
    }
    if (const std::string refusal = RefusalToWriteAt(s_szLogPath1); !refusal.empty()) {
        NuzoCommon::WriteDiagnosticError("zororare: the log files in " + folder + " are not written (" + refusal +
                                         "); log lines reach standard output only\n");
        return;
    }

    const bool probe1 = SomethingAt(s_szLogPath1);
    const bool probe2 = SomethingAt(s_szLogPath2);
    NuzoCommon::PrintDiagnostic("Attempting to Open Log files\n %d : %s\n %d : %s\n", probe1 ? 1 : 0, s_szLogPath1.c_str(),
                probe2 ? 1 : 0, s_szLogPath2.c_str());
    // A rotation that fails stops there: a later step would replace a file
    // that did not move on (L1 onto the L2 that stayed), and a fresh L1
    // would wipe the last run's lines. The current file is then continued.
    const bool rotated = (!probe2 || RotateFile(s_szLogPath2, s_szLogPath3, "2->3")) &&
                         (!probe1 || RotateFile(s_szLogPath1, s_szLogPath2, "1->2"));
    if (!rotated && probe1)
        NuzoCommon::PrintDiagnostic("Continuing %s after the lines before it\n", s_szLogPath1.c_str());
    OpenCurrentFile(rotated ? "w" : "a");
}

bool QokLogger::RotateFile(const std::string& from, const std::string& to, const char* step) {
    NuzoCommon::PrintDiagnostic("Renaming file : %s -> %s\n", from.c_str(), to.c_str());
    const int result = std::rename(from.c_str(), to.c_str());
    if (result == 0) return true;
    NuzoCommon::PrintDiagnostic("\nlog rename %s fail : %d (%s)\n", step, result, std::strerror(errno));
    return false;
}

void QokLogger::OpenCurrentFile(const char* mode) {
    if (s_szLogPath1.empty()) return;
    // The log holds the player's home path: private like the profile.
    s_pFile = NuzoCommon::OpenPrivateFileForWriting(s_szLogPath1, mode[0] == 'a');
    if (s_pFile == nullptr) RefusedOnce("open", errno);
    WriteFileHeader(s_pFile);
}

void QokLogger::FlushFile() {
    if (s_pFile && std::fflush(s_pFile) != 0) RefusedOnce("write", errno);
}

void QokLogger::RefusedOnce(const char* what, int error) {
    if (s_refusalSaid) return;
    s_refusalSaid = true;
    SayLogFileRefused(what, s_szLogPath1, error);
}

void QokLogger::ContinueInReplacedFolder() {
    Lock lock(s_mutex);
    if (s_pFile == nullptr) return;
    std::fclose(s_pFile);
    s_pFile = nullptr;
    s_refusalSaid = false;
    OpenCurrentFile("a");
}

void QokLogger::Close() {
    Lock lock(s_mutex);
    if (s_pFile) std::fclose(s_pFile);
    s_pFile = nullptr;
}

void QokLogger::Flush() {
    Lock lock(s_mutex);
    FlushFile();
}

void QokLogger::Update() {
    Lock lock(s_mutex);
    FlushFile();
    ++s_frameCnt;
}

void QokLogger::Log(int line, const char* function, const std::string& message) {
    WriteMessage(line, function, "", message);
}

void QokLogger::Warn(int line, const char* function, const std::string& message) {
    WriteMessage(line, function, kWarningPrefix, message);
}

void QokLogger::Log(int line, const char* function, const std::wstring& message) {
    WriteMessage(line, function, "", NuzoCommon::WStringToUTF8String(message));
}

void QokLogger::Warn(int line, const char* function, const std::wstring& message) {
    WriteMessage(line, function, kWarningPrefix, NuzoCommon::WStringToUTF8String(message));
}

void QokLogger::WriteMessage(int /*line*/, const char* function, const char* prefix, const std::string& message) {
    Lock lock(s_mutex);
    WriteLine(prefix ? prefix : "", function ? function : "", message);
}

void QokLogger::WriteLine(const char* prefix, const char* function, const std::string& message) {
    const uint32_t ticks = s_tickSource ? s_tickSource() : Win32Emulation::GetTickCount();
    // Single precision, as the time field has always been computed.
    const float seconds = ticks / 1000.0f;
    const int hours = static_cast<int>(seconds / 3600);
    const float rest = seconds - hours * 3600;
    const int minutes = static_cast<int>(rest / 60);
    const double secondsInMinute = rest - minutes * 60;
    const std::string text = StrFormat("%s\t%20s  %10d %02d:%02d:%02.2f - %s\n", prefix, function, s_frameCnt, hours,
                                       minutes, secondsInMinute, message.c_str());
    NuzoCommon::WriteDiagnostic(text);
    // Each line reaches the file as it is written: a program killed (a
    // second Ctrl+C, a lost session) loses none it has printed, and the
    // reason it ended is among the last.
    if (s_pFile) {
        std::fputs(text.c_str(), s_pFile);
        FlushFile();
    }
}

void QokLogger::WriteFileHeader(FILE* file) {
    if (file == nullptr) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    char time[16];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    std::fprintf(file, "%s-%s\n", date, time);
    std::fprintf(file, "BUILD VERSION:\n%s\n", GetBuildVersionString().c_str());
}

std::string QokLogger::GetBuildVersionString() {
    const std::wstring shortVersion = GetBundleShortVersionString();
    return NuzoStringToString(
        StrFormat(L"Videzidur Turbo %S(%d)", shortVersion.c_str(), GetBundleVersionInteger()));
}

void QokLogger::QokAssert(bool) {}

void QokLogger::SetLogsRecipient(const std::string& address) {
    Lock lock(s_mutex);
    s_emailAddress = address;
}

void QokLogger::SendErrorLogs() {
    std::optional<LogMail> mail;
    bool refused = false;
    {
        // Held while the file is closed and the logs are taken, so that
        // lines of other threads wait for the reopened file instead of
        // reaching standard output only; not while the mail is handed over,
        // so the composer's own lines, and every other thread's, reach the
        // file meanwhile. The mail holds the logs as they were taken.
        Lock lock(s_mutex);
        refused = LogMailRefused();
        if (!refused) {
            mail = CloseAndTakeLogMail();
            OpenCurrentFile("a");
        }
    }
    if (refused) {
        // The player asked for the mail: the press ends in the alert, and
        // the log says why.
        PresentLogMailAlert(kMailFailedTitle, kMailFailedMessage, kMailFailedButton);
        return;
    }
    if (!mail) {
        Warn(__LINE__, __FUNCTION__, "no mail composer on this platform: the logs are not mailed");
        return;
    }
    SayLeftOut(mail->body);
    mail->composer->ComposeMail(mail->recipient, mail->subject, mail->body);
}

bool QokLogger::MailErrorLog() {
    std::optional<LogMail> mail;
    {
        Lock lock(s_mutex);
        if (LogMailRefused()) return false;
        mail = CloseAndTakeLogMail();
    }
    if (!mail) return false;
    SayLeftOut(mail->body);
    return mail->composer->ComposeMail(mail->recipient, mail->subject, mail->body);
}

void QokLogger::SayLeftOut(const LogMailBody& body) {
    for (const std::string& log : body.LeftOut()) Warn(__LINE__, "SendErrorLogs", "log mail: left out " + log);
}

bool QokLogger::LogMailRefused() {
    Lock lock(s_mutex);
    const std::string refusal = RefusalToWriteAt(s_szLogPath1);
    if (refusal.empty()) return false;
    WriteLine(kWarningPrefix, "SendErrorLogs", "no log mail: " + refusal);
    return true;
}

std::optional<QokLogger::LogMail> QokLogger::CloseAndTakeLogMail() {
    Lock lock(s_mutex);
    if (s_pFile) {
        std::fclose(s_pFile);
        s_pFile = nullptr;
    }
    if (s_mailComposer == nullptr) return std::nullopt;
    const LogMailDevice device{LogDeviceInfo::HardwareModel(), LogDeviceInfo::SystemVersion(),
                               GetBuildVersionString()};
    return LogMail{s_mailComposer, s_emailAddress, device.buildVersion,
                   LogMailBody::Take(device, {s_szLogPath1, s_szLogPath2, s_szLogPath3})};
}

void QokLogger::SetMailComposer(LogMailComposer* composer) {
    Lock lock(s_mutex);
    s_mailComposer = composer;
}

void QokLogger::SetTickSource(TickSource source) {
    Lock lock(s_mutex);
    s_tickSource = source;
}

int QokLogger::GetFrameCount() {
    Lock lock(s_mutex);
    return s_frameCnt;
}

std::string QokLogger::GetLogPath(int generation) {
    Lock lock(s_mutex);
    switch (generation) {
    case 1: return s_szLogPath1;
    case 2: return s_szLogPath2;
    case 3: return s_szLogPath3;
    default: return std::string();
    }
}

} // namespace Nuzo
