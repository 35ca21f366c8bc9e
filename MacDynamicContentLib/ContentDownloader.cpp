/*
 * Brings one index file into a folder and then, one after another on the calling thread, the files
 * that index names. Create fixes the address, the folder and the byte budget; updateContent sends
 * the index through FetchInto, lets QueueManifestResources turn its text into a queue of local
 * names and addresses, and drains that queue through FetchInto again. The fetches share
 * mBytesLeft, so what the index used is gone for the files. The first failure ends the run with
 * mSucceeded false, while files already committed stay in the folder.
 */
#include "MacDynamicContentLib/ContentDownloader.h"

#include "Common/AtomicFile.h"
#include "MacDynamicContentLib/ContentManifest.h"
#include "MacDynamicContentLib/ContentReport.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace DynamicContent {

namespace {

// A body on its way into its file; an index's bytes are kept as well.
class FileSink : public FetchSink {
public:
    FileSink(NuzoCommon::AtomicFileWriter& file, std::string* text) : mFile(file), mText(text) {}
    bool Take(const void* data, size_t size) override {
        // No limit is applied here: the text kept in memory is bounded by the maxBytes that
        // FetchInto puts in the request.
        if (mText != nullptr) mText->append(static_cast<const char*>(data), size);
        return mFile.Write(data, size);
    }

private:
    // Both targets are borrowed and must outlive the sink; FetchInto declares the writer before it
    // for that reason.
    NuzoCommon::AtomicFileWriter& mFile;
    std::string* mText;
};

} // namespace

std::unique_ptr<ContentDownloader> ContentDownloader::Create(const std::string& url, const std::string& fileName,
                                                             const std::string& downloadPath, DownloadOptions options) {
    if (::mkdir(downloadPath.c_str(), 0700) != 0 && errno != EEXIST) return nullptr;
    std::unique_ptr<ContentDownloader> downloader(new ContentDownloader());
    downloader->mContentIndexURL = url + fileName;
    downloader->mFileName = fileName;
    downloader->mCachePath = downloadPath.empty() || downloadPath.back() == '/' ? downloadPath : downloadPath + "/";
    downloader->mOptions = std::move(options);
    downloader->mBytesLeft = downloader->mOptions.maxTotalBytes;
    return downloader;
}

bool ContentDownloader::FetchInto(const std::string& url, const std::string& fileName, std::string* body) {
    ContentFetcher* fetcher = GetContentFetcher();
    const std::string& root = mOptions.allowedRoot;
    if (fetcher == nullptr || !IsPermittedContentAddress(url, mOptions.plainHttpToLoopback) ||
        url.compare(0, root.size(), root) != 0) {
        Report("Content download refused: " + url);
        return false;
    }
    // A return before Commit drops the writer uncommitted, which keeps a partial body from
    // becoming the named file.
    NuzoCommon::AtomicFileWriter file;
    if (!file.Open(mCachePath + fileName)) {
        Report("Content download not stored: " + mCachePath + fileName);
        return false;
    }
    if (body != nullptr) body->clear();
    FileSink sink(file, body);
    FetchRequest request;
    request.url = url;
    // With the default limits the index may bring 1 MiB of the 64 MiB; if it takes all of that, 63
    // MiB remain for the files together.
    request.maxBytes = body != nullptr ? std::min(mBytesLeft, mOptions.maxIndexBytes) : mBytesLeft;
    request.timeoutMilliseconds = mOptions.timeoutMilliseconds;
    request.cancel = mOptions.cancel;
    request.plainHttpToLoopback = mOptions.plainHttpToLoopback;
    request.body = &sink;
    const FetchResult result = fetcher->Fetch(request);
    if (!result.ok) {
        Report("Content download failed: " + url + " (status " + std::to_string(result.status) + ") " + result.error);
        return false;
    }
    // The minimum keeps the unsigned budget from wrapping round should the fetcher report more
    // bytes than were left.
    mBytesLeft -= std::min(mBytesLeft, result.bytes);
    if (!file.Commit()) {
        Report("Content download not stored: " + mCachePath + fileName);
        return false;
    }
    return true;
}

bool ContentDownloader::QueueManifestResources() {
    // Plain text such as a version file is a complete download by itself: nothing is queued and
    // the run succeeds.
    if (!LooksLikeManifest(mIndexBody)) return true;
    std::vector<std::string> uris;
    if (!ReadManifestURIs(mIndexBody, &uris)) {
        Report("Content manifest unreadable: " + mContentIndexURL);
        return false;
    }
    // Two addresses with the same last segment share a local file: the
    // later one is the one fetched.
    for (const std::string& uri : uris) {
        const std::optional<std::string> name = ResourceFileName(uri, mOptions.allowedRoot);
        if (!name) {
            Report("Content manifest names a refused address: " + uri);
            return false;
        }
        mQueue[*name] = uri;
    }
    return true;
}

void ContentDownloader::updateContent() {
    if (!mQueue.empty()) return;
    mSucceeded = false;
    if (!FetchInto(mContentIndexURL, mFileName, &mIndexBody) || !QueueManifestResources()) return;
    while (!mQueue.empty()) {
        auto next = mQueue.begin();
        // Copied before the erase, which destroys the map node that next points to.
        const std::string name = next->first, url = next->second;
        mQueue.erase(next);
        if (!FetchInto(url, name, nullptr)) {
            // Emptied so that a later call can start afresh; a queue with entries in it makes
            // updateContent return at once.
            mQueue.clear();
            return;
        }
    }
    mSucceeded = true;
}

} // namespace DynamicContent
