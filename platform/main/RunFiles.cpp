#include "platform/main/RunFiles.h"

#include "Common/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace Nuzo {

namespace {

// The folder's path without the final "/" and "/." that name the same
// folder: a file named with a final "/" fails stat as "not a directory",
// which would hide that the file itself is in the way, and the folder's own
// name must be the last one, to be made with its own mode.
std::string WithoutFinalSlashes(std::string folder) {
    for (;;) {
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        else if (folder.size() > 2 && folder.ends_with("/.")) folder.resize(folder.size() - 2);
        else return folder;
    }
}

// Creates the folder (its parents with the usual mode) when missing; the
// folder itself gets the mode. The parents are made as `mkdir -p` makes
// them, each folder named on the way in turn, so a ".." steps out of a
// folder that was just made. False when it cannot be made or something
// other than a folder stands there: a file, or a link to nothing.
bool MakeFolder(const std::string& path, mode_t mode, std::string& error) {
    const std::string folder = WithoutFinalSlashes(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        std::error_code ignored;
        // The parents only: the folder itself is made below with its own mode.
        const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + path + ": " + std::strerror(errno);
            return false;
        }
        // Made here or by another process meanwhile, or a link to nothing.
        if (::stat(folder.c_str(), &info) != 0) info.st_mode = 0;
    }
    if (S_ISDIR(info.st_mode)) return true;
    error = path + " is not a folder";
    return false;
}

} // namespace

bool PrepareDocumentsFolder(const std::string& path, std::string& warning, std::string& error) {
    warning.clear();
    if (!MakeFolder(path, 0700, error)) return false;
    // A folder that may not be searched holds no file the game can open, nor
    // one it can save: stat alone does not show that. One that may not be
    // written to is kept: its saves fail and say so.
    if (::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) {
        error = "cannot enter the Documents folder " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        warning = "others may write to the Documents folder " + path;
    return true;
}

bool CheckBundleFolder(const std::string& bundleDir, const std::string& manifestName, std::string& error) {
    struct stat info {};
    const bool found = ::stat(bundleDir.c_str(), &info) == 0;
    if (!found || !S_ISDIR(info.st_mode)) {
        error = "cannot open the bundle " + bundleDir + ": " + std::strerror(found ? ENOTDIR : errno);
        return false;
    }
    const std::string manifest = (std::filesystem::path(bundleDir) / manifestName).string();
    NuzoCommon::FileReadStatus status = NuzoCommon::FileReadStatus::kOk;
    const int fd = NuzoCommon::OpenRegularFileForReading(manifest, &status);
    const int openError = errno;
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (status == NuzoCommon::FileReadStatus::kMissing)
        error = "the bundle " + bundleDir + " has no " + manifestName;
    else if (status == NuzoCommon::FileReadStatus::kUnreadable)
        error = "cannot read " + manifest + ": " + std::strerror(openError);
    else
        error = "cannot read " + manifest + " (" + NuzoCommon::DescribeFileReadStatus(status) + ")";
    return false;
}

bool PrepareShotsFolder(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "the screenshot folder is empty";
        return false;
    }
    return MakeFolder(path, 0777, error);
}

bool CheckWindowShotPath(const std::string& path, std::string& error) {
    const std::filesystem::path shot(path);
    const std::string folder = shot.has_parent_path() ? shot.parent_path().string() : ".";
    struct stat info {};
    int reason = 0;
    if (::stat(folder.c_str(), &info) != 0) reason = errno;
    else if (!S_ISDIR(info.st_mode)) reason = ENOTDIR;
    else if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) reason = errno;
    else if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) reason = EISDIR;
    if (reason == 0) return true;
    error = "cannot write the window shot " + path + ": " + std::strerror(reason);
    return false;
}

bool ReadScriptText(const std::string& path, std::string& text, std::string& error) {
    const NuzoCommon::FileReadStatus status = NuzoCommon::ReadRegularFile(path, kMaxScriptBytes, text);
    if (status == NuzoCommon::FileReadStatus::kOk) return true;
    error = "cannot read the script " + path + " (" + NuzoCommon::DescribeFileReadStatus(status) + ")";
    return false;
}

std::string EscapeControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace Nuzo
