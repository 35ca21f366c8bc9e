#include "MacDynamicContentLib/ContentDownloader.h"

#include "Common/AtomicFile.h"
#include "MacDynamicContentLib/ContentManifest.h"
#include "MacDynamicContentLib/ContentReport.h"

#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace DynamicContent {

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
    if (fetcher == nullptr || !IsPermittedContentAddress(url) || url.compare(0, root.size(), root) != 0) {
        Report("Content download refused: " + url);
        return false;
    }
    FetchRequest request;
    request.url = url;
    request.maxBytes = mBytesLeft;
    request.timeoutMilliseconds = mOptions.timeoutMilliseconds;
    request.cancel = mOptions.cancel;
    FetchResult result = fetcher->Fetch(request);
    if (!result.ok) {
        Report("Content download failed: " + url + " (status " + std::to_string(result.status) + ") " + result.error);
        return false;
    }
    mBytesLeft -= std::min(mBytesLeft, result.body.size());
    if (!NuzoCommon::WriteFileAtomically(mCachePath + fileName, result.body.data(), result.body.size())) {
        Report("Content download not stored: " + mCachePath + fileName);
        return false;
    }
    if (body != nullptr) *body = std::move(result.body);
    return true;
}

bool ContentDownloader::QueueManifestResources() {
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
        const std::string name = next->first, url = next->second;
        mQueue.erase(next);
        if (!FetchInto(url, name, nullptr)) {
            mQueue.clear();
            return;
        }
    }
    mSucceeded = true;
}

} // namespace DynamicContent
