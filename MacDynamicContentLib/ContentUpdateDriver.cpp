/*
 * Finds out on a thread of its own whether the server has newer content, and prepares that content
 * in a staging folder. CheckForUpdates loads the recorded version and starts the thread;
 * ManageUpdate compares it with latest.txt and applies the version package to a copy of the live
 * content. If that fails, DoGlobalUpdate builds the content from an empty folder, and if this
 * fails too, a reset to stock is recorded. MayGoOn is asked between stages so that a cancel or a
 * refused folder stops the work. The ready mark comes last, because it is what makes a staging
 * folder installable.
 */
#include "MacDynamicContentLib/ContentUpdateDriver.h"

#include "Common/AtomicFile.h"
#include "Common/CommonConversions.h"
#include "Common/Diagnostics.h"
#include "CommonTree/DirectoryTree.h"
#include "DiffArcLib/Archive.h"
#include "DiffArcLib/WorkFolders.h"
#include "MacDynamicContentLib/ContentDownloader.h"
#include "MacDynamicContentLib/ContentReport.h"
#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <system_error>

namespace DynamicContent {

ContentUpdateDriver::ContentUpdateDriver() {
    const PathBuilder documents(Nuzo::GetDocumentsDir());
    mLiveContentPath = PathBuilder(documents.ToString() + "net_content");
    mTempContentPath = documents + "tmpcontent";
    const PathBuilder moregames = documents + "moregames";
    mCurrentVersionPath = moregames + "current.txt";
    mStagingPath = (mTempContentPath + "net_content").ToString();
    mStockContentPath = Nuzo::GetResourceDir() + "net_content";
    // The mark lies beside the staging folder, not in it, so it does not travel into the live
    // folder when the staging folder is moved there.
    mReadyMarkerPath = mStagingPath + ".ready";
    mResetMarkerPath = (moregames + "reset.needed").ToString();
    ::mkdir(moregames.ToString().c_str(), 0700);
}

ContentUpdateDriver::~ContentUpdateDriver() {
    // Raised before the join; in the other order the destructor would sit through whatever
    // download is running. The join itself is required, since destroying a std::thread that is
    // still joinable ends the program.
    mCancel.store(true);
    WaitForUpdateThread();
}

void ContentUpdateDriver::WaitForUpdateThread() {
    if (mThread.joinable()) mThread.join();
}

void ContentUpdateDriver::ThreadProcStub(void* driver) {
    // An exception that leaves a std::thread's function terminates the whole process, so it has to
    // be caught here.
    try {
        static_cast<ContentUpdateDriver*>(driver)->ManageUpdate();
    } catch (const std::bad_alloc&) {
        // Nothing on this thread may end the game: an update that runs out of
        // memory is dropped like a failed download. A staging folder it left
        // has no ready mark and goes at the next start. (No string is made
        // for the message: there may be no memory for one.)
        OutputDebugStringA("The content update ran out of memory and stopped.\n");
    } catch (const std::exception& error) {
        // Everything this thread reads comes from outside (the server's
        // answers, the package, the files an earlier update left), and its
        // work installs nothing until the ready mark: whatever a library
        // throws on such input drops the update as a failed download would.
        OutputDebugStringA("The content update stopped: ");
        OutputDebugStringA(error.what());
        OutputDebugStringA("\n");
    }
}

void ContentUpdateDriver::CheckForUpdates(const std::string& sitePrefix, const std::string& productName,
                                          const std::string& locale) {
    // A thread that has finished stays joinable until it is joined, so this also holds back a
    // second check after the first has ended. Assigning to a joinable std::thread would terminate
    // the program.
    if (mThread.joinable()) return;
    mLocale = locale;
    mBaseURL += sitePrefix;
    mBaseURL += productName;
    // The version, locale and base address are set before the thread is created, so the thread can
    // read them without a lock.
    mCurrentVersion.load(mCurrentVersionPath.ToString());
    if (mCurrentVersion.updateCheckNeeded()) {
        try {
            mThread = std::thread(ThreadProcStub, this);
        } catch (const std::system_error& error) {
            Report(std::string("Failed to start the update thread: ") + error.what());
        }
        return;
    }
    NuzoCommon::PrintDiagnostic("Not time for an update. Next update check in %d hour(s).\n", mCurrentVersion.getUpdateInterval());
}

bool ContentUpdateDriver::PrepareDownloadFolder() {
    // Nothing of an earlier check (a stale package, a half-made staging
    // folder, a work folder of a run that ended early) may be used.
    const std::string& folder = mTempContentPath.ToString();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST does not say that the existing entry is a folder, hence the test. Emptying it also
    // removes an older staging folder and its ready mark, which lie inside, and so lets the later
    // mkdir of the staging folder succeed.
    return DiffArchive::IsFolder(folder) && NuzoCommon::ClearDir(folder);
}

bool ContentUpdateDriver::MayGoOn() {
    if (mCancel.load()) return false;
    const std::string refusal = Nuzo::RefusalToWriteAt(mTempContentPath.ToString());
    if (refusal.empty()) return true;
    Report("The content update stopped: " + refusal + "\n");
    // Makes the refusal last: later calls stop at the first test and do not report it again.
    mCancel.store(true);
    return false;
}

void ContentUpdateDriver::ManageUpdate() {
    if (!MayGoOn()) return;
    if (!PrepareDownloadFolder()) {
        Report("Failed to empty the download folder.");
        return;
    }
    std::string latestText;
    // The text is kept for the whole run: MarkStagingReady stores it as the ready mark, and
    // ApplyUpdates copies it from there to current.txt after installing.
    if (!DownloadFile(mBaseURL.ToStringWithTrailingSlash(), "latest.txt", mTempContentPath.ToString(), &latestText)) {
        Report("Failed to download latest.txt.");
        return;
    }
    if (HaveLatestVersion(latestText)) {
        Report("Current version is the latest.");
        RefreshCurrentFile(latestText);
        return;
    }
    const std::string versionFolder = (mBaseURL + mCurrentVersion.getVersion()).ToString() + "/" + mLocale;
    Report(versionFolder + "/manifest.xml");
    if (!DownloadFile(versionFolder + "/", "manifest.xml", mTempContentPath.ToString())) {
        Report("Failed to download content update package.");
        return;
    }
    if (!MayGoOn()) return;
    MakeDestinationDirectory();
    if (!NuzoCommon::CopyDirectory(mLiveContentPath.ToString(), mStagingPath)) {
        Report("Failed to copy live content to staging folder.");
        // After a cancel or a refused folder the failure says nothing about the live content, so
        // no reset is recorded then. The same test guards the reset at the end of this method.
        if (MayGoOn()) RequestResetToStock();
        return;
    }
    if (ApplyContentChanges((mTempContentPath + "update.pca").ToString(), mStagingPath)) {
        MarkStagingReady(latestText);
        return;
    }
    Report("Failed to unpack update package.");
    // The failed package may have left the staging folder half changed; DoGlobalUpdate throws it
    // away and does not use the live content at all.
    if (DoGlobalUpdate()) {
        MarkStagingReady(latestText);
    } else if (MayGoOn()) {
        RequestResetToStock();
    }
}

bool ContentUpdateDriver::DoGlobalUpdate() {
    if (!MayGoOn()) return false;
    const std::string globalFolder = (mBaseURL + "global").ToString() + "/" + mLocale;
    // The version package must not stand in for a global one the manifest
    // does not name.
    std::remove((mTempContentPath + "update.pca").ToString().c_str());
    if (!DownloadFile(globalFolder + "/", "manifest.xml", mTempContentPath.ToString())) {
        Report("Failed to download global content update package.");
        return false;
    }
    // Has to come before the mkdir, which fails on an existing folder. The new folder stays empty,
    // with no copy of the live content, so the global package must bring everything.
    DeleteStagingNetContent();
    if (!MakeDestinationDirectory()) {
        Report("Failed to make destination directory.");
        return false;
    }
    if (!ApplyContentChanges((mTempContentPath + "update.pca").ToString(), mStagingPath)) {
        Report("Failed to apply global update.pca");
        return false;
    }
    return true;
}

bool ContentUpdateDriver::DownloadFile(const std::string& url, const std::string& fileName, const std::string& folder,
                                       std::string* indexBody) {
    if (!MayGoOn()) return false;
    DownloadOptions options;
    // The root is the product's base address rather than the manifest's own folder, so a manifest
    // may name files elsewhere under that base.
    options.allowedRoot = mBaseURL.ToStringWithTrailingSlash();
    options.timeoutMilliseconds = mRequestTimeoutMilliseconds;
    options.cancel = &mCancel;
    std::unique_ptr<ContentDownloader> downloader = ContentDownloader::Create(url, fileName, folder, options);
    if (!downloader) return false;
    downloader->updateContent();
    // Copied even when the download failed, so the caller must look at the result before using the
    // text.
    if (indexBody != nullptr) *indexBody = downloader->indexBody();
    return downloader->isSucceeded();
}

bool ContentUpdateDriver::HaveLatestVersion(const std::string& latestText) const {
    VersionFile latest("", 24);
    latest.parseFileText(latestText);
    // An equal version counts as the latest, and so does a server version that is older than the
    // recorded one.
    return !(latest > mCurrentVersion);
}

void ContentUpdateDriver::RefreshCurrentFile(const std::string& latestText) {
    // The recorded version stays; only the interval (when the server's file
    // is valid) and the check time are renewed.
    VersionFile refreshed(mCurrentVersion.getVersion(), mCurrentVersion.getUpdateInterval());
    refreshed.parseFileText(latestText);
    const VersionFile kept(mCurrentVersion.getVersion(), refreshed.getUpdateInterval());
    const std::string text = kept.ToFileText();
    if (!MayGoOn()) return;
    if (!NuzoCommon::WriteFileAtomically(mCurrentVersionPath.ToString(), text.data(), text.size()))
        Report("Failed to update current.txt\n");
}

bool ContentUpdateDriver::MakeDestinationDirectory() {
    // Unlike in PrepareDownloadFolder, an existing folder is a failure here, since leftovers would
    // mix with the new content.
    if (::mkdir(mStagingPath.c_str(), 0700) == 0) return true;
    Report(std::string("mkdir failed with:") + std::strerror(errno));
    return false;
}

bool ContentUpdateDriver::ApplyContentChanges(const std::string& packagePath, const std::string& folder) {
    DiffArchive::Archive archive;
    if (!archive.LoadFromFile(NuzoCommon::UTF8StringToWString(packagePath))) return false;
    const int result = archive.RunInstructions(NuzoCommon::UTF8StringToWString(folder));
    Report("DiffArchive.RunInstructions return value: " + std::to_string(result) + "\n");
    // With any other result the folder may be partly changed and must not be marked ready.
    return result == DiffArchive::RUN_APPLIED;
}

void ContentUpdateDriver::MarkStagingReady(const std::string& latestText) {
    // If the update stops here or the write fails, the staging folder has no mark and the next
    // ApplyUpdates deletes it.
    if (!MayGoOn()) return;
    if (!NuzoCommon::WriteFileAtomically(mReadyMarkerPath, latestText.data(), latestText.size()))
        Report("Failed to mark the staged content ready.");
}

void ContentUpdateDriver::RequestResetToStock() {
    static const char kReason[] = "reset to stock\n";
    // Written before the two removals, so that a run ending between them still leads to a reset at
    // the next start. The size leaves out the closing null: 15 of the array's 16 bytes are stored.
    if (!NuzoCommon::WriteFileAtomically(mResetMarkerPath, kReason, sizeof(kReason) - 1))
        Report("Failed to record the reset to stock.");
    DeleteStagingNetContent();
    // The recorded version would otherwise go on describing content that is about to be replaced.
    RemoveCurrentVersionFile();
}

} // namespace DynamicContent
