#pragma once
// Keeps the downloadable content folder ("net_content" under the Documents
// folder) in step with the content server. Once per run, when the current
// version file is missing or older than its interval, a thread of its own
// fetches the server's version file and, when the server is newer, a
// manifest and the difference package it names; the package is applied to
// a staging copy of the live folder, which is installed at the next start.
//
// Threads: ApplyUpdates runs on the loading thread before the game reads the
// live folder; CheckForUpdates starts the update thread from the main
// thread. The update thread never touches the live folder: when the content
// is in doubt it records that a reset is needed, and the next start's
// ApplyUpdates resets it to the stock copy. The thread is joinable; the
// destructor raises its cancel flag (which aborts a running download) and
// joins it. Downloads go to their files as they arrive and a package is
// read and applied through a file (see DiffArcLib/Archive.h), so the thread
// needs little memory whatever the server sends; running out of it ends the
// check like a failed download, never the game.
//
// On disk, under the Documents folder:
//   net_content/                live content, replaced only by rename
//   tmpcontent/                 downloads, emptied at the start of each check
//   tmpcontent/net_content/     the staged next content
//   tmpcontent/net_content.ready  written only after a successful apply; holds
//                               the staged version's file text. A staging
//                               folder without it is discarded, never installed.
//   moregames/current.txt       version of the live content and interval
//   moregames/reset.needed      the update thread asks for a reset to stock

#include "CommonTree/DirectoryTree.h"
#include "MacDynamicContentLib/PathBuilder.h"
#include "MacDynamicContentLib/VersionFile.h"

#include <atomic>
#include <string>
#include <thread>

namespace DynamicContent {

class ContentUpdateDriver {
public:
    // Lays out the folders under the Documents folder and creates
    // "moregames" (mode 0700; an existing folder is fine).
    ContentUpdateDriver();
    ~ContentUpdateDriver();
    ContentUpdateDriver(const ContentUpdateDriver&) = delete;
    ContentUpdateDriver& operator=(const ContentUpdateDriver&) = delete;

    // Starts the update thread when a check is due (once per run).
    void CheckForUpdates(const std::string& sitePrefix, const std::string& productName, const std::string& locale);
    // Installs a staged update, or resets the live folder to the stock copy
    // when it is missing or a reset was asked for. The stock copy comes from
    // outside the program: each of its files is held to the limit of its
    // kind (stockFileLimit, by the file's name) before a byte is copied, and
    // a larger one is left out of the live folder, said in the oversize log.
    void ApplyUpdates(const NuzoCommon::SizeLimitOfFile& stockFileLimit);
    bool UpdateWasInstalled() const { return mUpdateInstalled; }

    static void ThreadProcStub(void* driver);

    // Waits until the update thread (if any) has ended.
    void WaitForUpdateThread();
    // The time-out of each request of the update thread (60 s unless set).
    void SetRequestTimeout(long milliseconds) { mRequestTimeoutMilliseconds = milliseconds; }

    const VersionFile& CurrentVersion() const { return mCurrentVersion; }
    const std::string& LiveContentPath() const { return mLiveContentPath.ToString(); }
    const std::string& TempContentPath() const { return mTempContentPath.ToString(); }
    const std::string& CurrentVersionPath() const { return mCurrentVersionPath.ToString(); }
    const std::string& StagingPath() const { return mStagingPath; }

private:
    // False, once said, when the update is cancelled or the Documents folder
    // refuses writes (it is not the one this program holds any more: see
    // NuzoAppFramework/log/DocumentsFolderGuard.h); the update then stops
    // for the rest of the run. Asked before each step that writes there.
    bool MayGoOn();

    // Update thread.
    void ManageUpdate();
    bool DownloadFile(const std::string& url, const std::string& fileName, const std::string& folder,
                      std::string* indexBody = nullptr);
    bool HaveLatestVersion(const std::string& latestText) const;
    void RefreshCurrentFile(const std::string& latestText);
    bool MakeDestinationDirectory();
    bool ApplyContentChanges(const std::string& packagePath, const std::string& folder);
    bool DoGlobalUpdate();
    void MarkStagingReady(const std::string& latestText);
    void RequestResetToStock();
    bool PrepareDownloadFolder();

    // Loading thread.
    void ResetToStock(const NuzoCommon::SizeLimitOfFile& stockFileLimit);
    bool DeleteStagingNetContent();
    bool UpdateReadyToInstall() const;
    bool InstallUpdate();
    void RemoveCurrentVersionFile();

    VersionFile mCurrentVersion{"1.0.0.0", 24};
    PathBuilder mBaseURL;
    PathBuilder mLiveContentPath;
    PathBuilder mTempContentPath;
    PathBuilder mCurrentVersionPath;
    std::string mLocale;
    std::string mStagingPath;
    bool mUpdateInstalled = false;

    std::string mStockContentPath;
    std::string mReadyMarkerPath;
    std::string mResetMarkerPath;
    std::thread mThread;
    std::atomic<bool> mCancel{false};
    long mRequestTimeoutMilliseconds = 60000;
};

} // namespace DynamicContent

namespace Nuzo {
using DynamicContent::ContentUpdateDriver;
}
