#pragma once
// The files the log mail leaves in the Documents folder, and the rule that
// keeps them from piling up. Each mail's logs are written to an attachment,
// "QokLogMail-<date>-<time>.txt", handed to the mail client. The three
// newest attachments stay; an older one is removed when a newer mail is
// handed to a client and when the game starts, unless a program started for it
// still runs: the mail client is started with an environment entry naming
// its attachment, which every program it starts inherits, so a client, or
// the mail program it left running, still has it while it runs. A mail no
// client took is kept as a message file (".eml") for the player, who was
// told its name; those are never removed.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Nuzo {

// The environment entry that names the attachment a mail client was
// started for.
constexpr const char* kLogMailAttachmentVariable = "ZORORARE_LOG_MAIL_ATTACHMENT";
// How many of the newest attachments stay, whoever holds them.
constexpr size_t kLogMailAttachmentsKept = 3;

// The Documents folder as the mail files are named in it: absolute (a
// client may run in another folder), ending in "/".
std::string LogMailFolder(const std::string& documentsDir);

// "QokLogMail-<date>-<time>" and the extension in the folder (as
// LogMailFolder gives it), with "-2", "-3" ... added when a file of that name is there.
std::string NewLogMailPath(const std::string& folder, const std::string& extension);

// The attachments named in the environment of a running program of this
// user (read from /proc).
std::set<std::string> AttachmentsOfRunningPrograms();

struct LogMailSweep {
    std::vector<std::string> removed;
    std::vector<std::string> inUse;  // older than the kept ones, but a program runs for it
    std::vector<std::string> failed; // "<path>: <reason>"
};
// Removes the attachments in the Documents folder (regular files only)
// older than the kept newest ones (newest by modification time), except
// those a running program was started for.
LogMailSweep RemoveOldLogMailAttachments(const std::string& documentsDir, size_t kept);

// Says in the log what the sweep removed and what it left for a program
// still running, and what it could not remove.
void LogLogMailSweep(const LogMailSweep& sweep);

} // namespace Nuzo
