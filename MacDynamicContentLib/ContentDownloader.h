#pragma once
// Fetches one index file into the download folder and, when the index is a
// manifest, every file its "URI" elements name, each stored under the last
// segment of its address. Runs synchronously on the calling thread (the
// update thread) through the installed ContentFetcher.
//
// Everything fetched is outside data: only permitted addresses under the
// product's base address are fetched, file names are checked, a manifest
// that does not read cleanly fetches nothing, the bytes of one download are
// capped in total, and every file is written whole or not at all. Bodies go
// to their files as they arrive; only the index, which is read, is also
// kept in memory, under a cap of its own.

#include "MacDynamicContentLib/ContentFetcher.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace DynamicContent {

struct DownloadOptions {
    // Every address fetched must start with this (the product's base
    // address, ending with '/').
    std::string allowedRoot;
    long timeoutMilliseconds = 60000;
    // The most bytes one download may bring, index and files together.
    size_t maxTotalBytes = size_t{64} << 20;
    // The most bytes of the index: a version file or a manifest of a few
    // lines, read and parsed whole in memory.
    size_t maxIndexBytes = size_t{1} << 20;
    bool plainHttpToLoopback = PlainHttpToLoopbackAllowed();
    const std::atomic<bool>* cancel = nullptr;
};

class ContentDownloader {
public:
    // A downloader for url + fileName into the folder (created when missing,
    // its parent must exist); null when the folder cannot be made.
    static std::unique_ptr<ContentDownloader> Create(const std::string& url, const std::string& fileName,
                                                     const std::string& downloadPath, DownloadOptions options);

    // Fetches the index and everything it names; returns when all is done.
    void updateContent();
    bool isSucceeded() const { return mSucceeded; }
    // The index file's body, once fetched.
    const std::string& indexBody() const { return mIndexBody; }

private:
    ContentDownloader() = default;
    // Fetches the address and writes its body to the folder under the name.
    bool FetchInto(const std::string& url, const std::string& fileName, std::string* body);
    bool QueueManifestResources();

    std::string mCachePath;
    std::string mContentIndexURL;
    std::string mFileName;
    DownloadOptions mOptions;
    std::map<std::string, std::string> mQueue; // local name -> address
    std::string mIndexBody;
    size_t mBytesLeft = 0;
    bool mSucceeded = false;
};

} // namespace DynamicContent
