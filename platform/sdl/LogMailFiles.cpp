#include "platform/sdl/LogMailFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <utility>

#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/QokLogger.h"

namespace Nuzo {

namespace {

constexpr const char* kLogMailPrefix = "QokLogMail-";
constexpr const char* kAttachmentExtension = ".txt";
// More than any environment a desktop hands on; a larger one is read this
// far.
constexpr size_t kMaxEnvironmentBytes = size_t{4} << 20;

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The bytes of /proc/<pid>/environ (entries ending in NUL); empty when it
// cannot be read (another user's process, one that has ended).
std::string EnvironmentOf(const std::string& process) {
    const int fd = ::open(("/proc/" + process + "/environ").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || bytes.size() >= kMaxEnvironmentBytes) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

struct Attachment {
    std::string path;
    timespec modified{};
    dev_t device = 0;
    ino_t inode = 0;
};

// The files the paths name, by identity: a folder reached another way (a
// link, "dir/.") still names the same file.
std::set<std::pair<dev_t, ino_t>> FilesAt(const std::set<std::string>& paths) {
    std::set<std::pair<dev_t, ino_t>> files;
    for (const std::string& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) files.insert({info.st_dev, info.st_ino});
    }
    return files;
}

// A name's place among those of one second: "<stamp>.txt" first, then
// "<stamp>-2.txt", "<stamp>-3.txt" and on.
std::pair<std::string, long> NameOrder(const std::string& path) {
    const std::string stem = path.substr(0, path.size() - std::strlen(kAttachmentExtension));
    const size_t dash = stem.rfind('-');
    const std::string counter = dash == std::string::npos ? "" : stem.substr(dash + 1);
    // The stamp's own time part is six digits: a counter is shorter.
    if (counter.empty() || counter.size() > 4 || counter.find_first_not_of("0123456789") != std::string::npos)
        return {stem, 1};
    return {stem.substr(0, dash), std::stol(counter)};
}

// Newest first by modification time; files of one clock tick (written in
// a row) by their names.
bool Newer(const Attachment& a, const Attachment& b) {
    if (a.modified.tv_sec != b.modified.tv_sec) return a.modified.tv_sec > b.modified.tv_sec;
    if (a.modified.tv_nsec != b.modified.tv_nsec) return a.modified.tv_nsec > b.modified.tv_nsec;
    return NameOrder(a.path) > NameOrder(b.path);
}

std::vector<Attachment> AttachmentsIn(const std::string& folder) {
    std::vector<Attachment> found;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.rfind(kLogMailPrefix, 0) != 0 || !EndsWith(name, kAttachmentExtension)) continue;
        const std::string path = folder + name;
        struct stat info {};
        // Only the files the game wrote: a link or a folder of that name is
        // the player's.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            found.push_back({path, info.st_mtim, info.st_dev, info.st_ino});
    }
    return found;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

} // namespace

std::string NewLogMailPath(const std::string& folder, const std::string& extension) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = folder + kLogMailPrefix + stamp;
    std::string path = base + extension;
    for (int second = 2; Exists(path); ++second) path = base + "-" + std::to_string(second) + extension;
    return path;
}

std::set<std::string> AttachmentsOfRunningPrograms() {
    std::set<std::string> named;
    const std::string entryStart = std::string(kLogMailAttachmentVariable) + "=";
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), ::closedir);
    if (!proc) return named;
    while (const dirent* entry = ::readdir(proc.get())) {
        const std::string process = entry->d_name;
        if (process.empty() || process.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string environment = EnvironmentOf(process);
        for (size_t at = 0; at < environment.size();) {
            const size_t end = std::min(environment.find('\0', at), environment.size());
            if (environment.compare(at, entryStart.size(), entryStart) == 0)
                named.insert(environment.substr(at + entryStart.size(), end - at - entryStart.size()));
            at = end + 1;
        }
    }
    return named;
}

std::string LogMailFolder(const std::string& documentsDir) {
    std::error_code ignored;
    std::string folder = std::filesystem::absolute(documentsDir, ignored).string();
    if (folder.empty()) folder = documentsDir;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

LogMailSweep RemoveOldLogMailAttachments(const std::string& documentsDir, size_t kept) {
    LogMailSweep sweep;
    const std::string folder = LogMailFolder(documentsDir);
    // A folder that replaced the one this copy holds and is another copy's:
    // its attachments are that copy's to keep.
    if (!RefusalToWriteAt(folder).empty()) return sweep;
    std::vector<Attachment> attachments = AttachmentsIn(folder);
    if (attachments.size() <= kept) return sweep;
    std::sort(attachments.begin(), attachments.end(), Newer);
    const std::set<std::pair<dev_t, ino_t>> inUse = FilesAt(AttachmentsOfRunningPrograms());
    for (size_t i = kept; i < attachments.size(); ++i) {
        const std::string& path = attachments[i].path;
        if (inUse.count({attachments[i].device, attachments[i].inode}) != 0)
            sweep.inUse.push_back(path);
        else if (::unlink(path.c_str()) == 0 || errno == ENOENT)
            sweep.removed.push_back(path);
        else
            sweep.failed.push_back(path + ": " + std::strerror(errno));
    }
    return sweep;
}

void LogLogMailSweep(const LogMailSweep& sweep) {
    if (!sweep.removed.empty())
        QokLogger::Log(__LINE__, "LogMailFiles", "older log mail attachments removed: " + Joined(sweep.removed));
    if (!sweep.inUse.empty())
        QokLogger::Log(__LINE__, "LogMailFiles",
                       "older log mail attachments kept while a program started for them runs: " + Joined(sweep.inUse));
    if (!sweep.failed.empty())
        QokLogger::Warn(__LINE__, "LogMailFiles",
                        "older log mail attachments could not be removed: " + Joined(sweep.failed));
}

} // namespace Nuzo
