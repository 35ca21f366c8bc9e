#pragma once
// The log writer of the whole system. Every line goes to standard output and
// to the current log file in the application data folder. Each run starts a
// new file and keeps the two before it: "L1_QokLog.txt" (this run),
// "L2_QokLog.txt" and "L3_QokLog.txt". On request the three files travel in
// one mail, whole and byte for byte, after which the current file continues.
//
// Log and Warn may be called from any thread: one lock guards the file, so a
// line never lands in a file that another thread is closing.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "NuzoAppFramework/log/LogMailBody.h"

namespace Nuzo {

class LogMailComposer;

class QokLogger {
public:
    QokLogger() = delete;

    // Rotates L2 to L3 and L1 to L2 in the application data folder and opens
    // a fresh L1 with its header. A rename that fails is said with its reason
    // on standard output and ends the rotation: L1 is then continued after a
    // new header, so no run's lines are lost. Without an application data
    // folder, or when the file cannot be created, lines reach standard
    // output only; a file that cannot be created or written is said once on
    // standard error.
    static void Open();
    static void Close();
    // The Documents folder's path names a folder that came in place of the
    // one the log was opened in, and the program holds it now: a file open
    // is closed, and L1 there is continued after a new header.
    static void ContinueInReplacedFolder();
    static void Flush();
    // Once per update step: flushes the file and counts the step.
    static void Update();

    // Callers pass the source line (not written), the plain name of the
    // calling function and the message.
    static void Log(int line, const char* function, const std::string& message);
    static void Warn(int line, const char* function, const std::string& message);
    // Display-string forms: the message is written as UTF-8.
    static void Log(int line, const char* function, const std::wstring& message);
    static void Warn(int line, const char* function, const std::wstring& message);

    // One line: "%s\t%20s  %10d %02d:%02d:%02.2f - %s\n" with the prefix,
    // the function, the update step count, hours, minutes and seconds since
    // start, and the message.
    static void WriteMessage(int line, const char* function, const char* prefix, const std::string& message);
    // The date and time, then "BUILD VERSION:" and the build version text.
    static void WriteFileHeader(FILE* file);
    // "Videzidur Turbo " followed by the short version and the build number
    // in parentheses.
    static std::string GetBuildVersionString();
    static void QokAssert(bool condition);

    static void SetLogsRecipient(const std::string& address);
    // The address the logs are mailed to (what the log sheet opens with).
    static const std::string& GetLogsRecipient() { return s_emailAddress; }
    // Closes the current file, mails the three logs and continues the current
    // file after a second header. A log that cannot be read goes unread and
    // is named, in the mail and in the log; without a composer the log says
    // the logs are not mailed. No line is lost meanwhile: other threads
    // wait for the file to be open again, which it is before the mail is
    // handed to the composer, so the lines written while it takes the mail
    // reach the file too.
    static void SendErrorLogs();
    // Closes the current file and hands the mail to the composer; true when it
    // was shown (or kept for the player).
    static bool MailErrorLog();
    // Where the program may not write into its Documents folder
    // (DocumentsFolderGuard.h), neither of the two makes a mail, and the file
    // stays open: the files at the log's paths are another copy's. Send Logs
    // then shows "Message Failed!", as a mail that cannot be written does.

    // The platform's mail composer (not owned); null means none.
    static void SetMailComposer(LogMailComposer* composer);
    // The millisecond clock behind the time field; null restores the
    // emulation layer's GetTickCount.
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);
    static int GetFrameCount();
    // The three file paths as fixed by the last Open.
    static std::string GetLogPath(int generation);

private:
    static void OpenCurrentFile(const char* mode);
    // Renames one generation to the next (step: "2->3"); false, said with
    // the system's reason, when it failed.
    static bool RotateFile(const std::string& from, const std::string& to, const char* step);
    // Flushes the file; a first failure of the run is said on standard error.
    static void FlushFile();
    // Says on standard error that the log file refused its lines (the call
    // and errno), once from one Open to the next.
    static void RefusedOnce(const char* what, int error);
    static void WriteLine(const char* prefix, const char* function, const std::string& message);
    // A log mail with the logs taken from the files, and the composer it
    // goes to; none when there is no composer.
    struct LogMail {
        LogMailComposer* composer = nullptr;
        std::string recipient;
        std::string subject;
        LogMailBody body;
    };
    static std::optional<LogMail> CloseAndTakeLogMail();
    // Where the program may not write into its Documents folder, says so in
    // the log and returns true: no mail is made, and the file stays open,
    // as the files at the log's paths are another copy's.
    static bool LogMailRefused();
    // A log the mail goes without is said in the log, with the reason.
    static void SayLeftOut(const LogMailBody& body);

    static FILE* s_pFile;
    static bool s_refusalSaid;
    static int s_frameCnt;
    static const std::string s_szLogName1;
    static const std::string s_szLogName2;
    static const std::string s_szLogName3;
    static std::string s_szLogPath1;
    static std::string s_szLogPath2;
    static std::string s_szLogPath3;
    static std::string s_emailAddress;
    static LogMailComposer* s_mailComposer;
    static TickSource s_tickSource;
    static std::recursive_mutex s_mutex;
};

} // namespace Nuzo
