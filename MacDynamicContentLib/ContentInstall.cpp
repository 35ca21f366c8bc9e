// The driver's work on the loading thread, before the game reads the live
// folder: installing a staged update, and resetting to the stock copy. The
// live folder is only ever replaced whole, by rename from a complete sibling.

#include "Common/AtomicFile.h"
#include "Common/RegularFile.h"
#include "CommonTree/DirectoryTree.h"
#include "DiffArcLib/WorkFolders.h"
#include "MacDynamicContentLib/ContentReport.h"
#include "MacDynamicContentLib/ContentUpdateDriver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace DynamicContent {

namespace {

// The first 256 bytes of the staged version marker; empty when it is no
// regular file (a pipe there must not hold up the loading thread).
std::string ReadSmallFile(const std::string& path) {
    const int fd = NuzoCommon::OpenRegularFileForReading(path, nullptr, NuzoCommon::LinkPolicy::kRefuse);
    if (fd < 0) return std::string();
    char head[256];
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    return got > 0 ? std::string(head, static_cast<size_t>(got)) : std::string();
}

} // namespace

void ContentUpdateDriver::ApplyUpdates(const NuzoCommon::SizeLimitOfFile& stockFileLimit) {
    if (!MayGoOn()) return;
    if (DiffArchive::PathExists(mResetMarkerPath) || !DiffArchive::IsFolder(mLiveContentPath.ToString())) {
        ResetToStock(stockFileLimit);
        return;
    }
    if (!DiffArchive::IsFolder(mStagingPath)) return;
    if (!UpdateReadyToInstall()) {
        // An apply that never finished: its staging folder is not content.
        DeleteStagingNetContent();
        return;
    }
    const std::string stagedVersion = ReadSmallFile(mReadyMarkerPath);
    if (!InstallUpdate()) {
        ResetToStock(stockFileLimit);
        return;
    }
    if (!NuzoCommon::WriteFileAtomically(mCurrentVersionPath.ToString(), stagedVersion.data(), stagedVersion.size()))
        Report("Failed to update current.txt\n");
    for (const char* name : {"manifest.xml", "update.pca", "latest.txt"})
        std::remove((mTempContentPath + name).ToString().c_str());
    std::remove(mReadyMarkerPath.c_str());
    mUpdateInstalled = true;
}

bool ContentUpdateDriver::UpdateReadyToInstall() const {
    return DiffArchive::IsFolder(mStagingPath) && DiffArchive::PathExists(mReadyMarkerPath);
}

bool ContentUpdateDriver::InstallUpdate() {
    if (!DiffArchive::ReplaceFolder(mLiveContentPath.ToString(), mStagingPath)) {
        Report("Failed to install the staged content: " + std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

bool ContentUpdateDriver::DeleteStagingNetContent() {
    std::remove(mReadyMarkerPath.c_str());
    if (DiffArchive::RemoveTree(mStagingPath)) return true;
    Report("Failed to remove directory " + mStagingPath + ": " + std::strerror(errno) + "\n");
    return false;
}

void ContentUpdateDriver::RemoveCurrentVersionFile() {
    if (::unlink(mCurrentVersionPath.ToString().c_str()) != 0 && errno != ENOENT)
        Report("Failed to remove" + mCurrentVersionPath.ToString());
}

void ContentUpdateDriver::ResetToStock(const NuzoCommon::SizeLimitOfFile& stockFileLimit) {
    // The stock copy is built in a sibling work folder first; a bundle
    // without stock content gives an empty live folder. A stock file past
    // its kind's limit is left out: the game reads none larger from here.
    const std::string& tempFolder = mTempContentPath.ToString();
    ::mkdir(tempFolder.c_str(), 0700);
    const std::optional<std::string> work = DiffArchive::MakeWorkFolder(tempFolder, ".stock-");
    bool copied = work.has_value();
    if (copied && DiffArchive::IsFolder(mStockContentPath))
        copied = NuzoCommon::CopyDirectoryWithinLimits(mStockContentPath, *work, stockFileLimit);
    if (!copied || !DiffArchive::ReplaceFolder(mLiveContentPath.ToString(), *work))
        Report("Failed to copy stock net_content to live.");
    if (work) DiffArchive::RemoveTree(*work);
    DeleteStagingNetContent();
    RemoveCurrentVersionFile();
    std::remove(mResetMarkerPath.c_str());
}

} // namespace DynamicContent
