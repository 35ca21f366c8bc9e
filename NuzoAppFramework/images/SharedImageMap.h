#pragma once
// The application's shared images: one record per file name and variant,
// compared without regard to case, each loaded once and handed out as counted
// SharedImageRef handles. Records that no handle counts any more are removed
// by Clean, which the application runs at the end of every update step.
//
// Any thread may ask for images. The first asker of a key loads the image
// outside the map's lock; other threads asking for the same key meanwhile wait
// until that load is done, so nobody is handed a record whose image is still
// on its way. A caller must therefore not hold the graphics lock while asking
// (a load takes that lock to make its texture).

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/images/SharedImage.h"

namespace Nuzo {

class SharedImageMap {
public:
    // Makes the image of a new record from the file name as the caller wrote
    // it; null when the file cannot be loaded.
    using Loader = std::function<Image*(const std::string& fileName, PixelFormat format)>;

    // cleanRequest is raised by the last handle of a record and read by Clean.
    explicit SharedImageMap(std::atomic<bool>& cleanRequest);
    ~SharedImageMap();
    SharedImageMap(const SharedImageMap&) = delete;
    SharedImageMap& operator=(const SharedImageMap&) = delete;

    // A handle on the key's record, loading it through load when the record
    // is new. A file name beginning with '!' gets an empty image for the caller
    // to make into a render target. isNew, when given, tells whether this call
    // made the record. An existing record is returned whatever format is asked.
    SharedImageRef Get(const std::string& fileName, PixelFormat format, const std::string& variant, bool* isNew,
                       const Loader& load);

    // A handle on the key's record; a new record takes image (the map owns it
    // from then on); an existing one is left alone and the caller keeps image.
    SharedImageRef Set(const std::string& fileName, const std::string& variant, Image* image, bool* isNew);

    // When a clean-up was asked for, removes every record that no handle
    // counts and deletes its image (unless it is a sub-image).
    void Clean();
    // Removes every record and its image, whatever the counts.
    void DestroyAll();

    std::size_t Size() const;

private:
    using Key = std::pair<std::string, std::string>; // upper-cased name, variant

    struct Entry {
        explicit Entry(std::atomic<bool>* cleanRequest) : record(cleanRequest) {}
        SharedImage record;
        bool loading = false;
    };

    // Finds or makes the key's record and counts the returned handle on it,
    // under the lock.
    std::pair<Entry*, SharedImageRef> Acquire(const Key& key, bool* isNew, std::unique_lock<std::mutex>& lock);
    // Removes the records that match, then deletes their images outside the
    // lock (deleting a texture takes the graphics lock).
    void RemoveWhere(const std::function<bool(const Entry&)>& doomed);

    std::atomic<bool>& mCleanRequest;
    mutable std::mutex mLock;
    std::condition_variable mLoadDone;
    std::map<Key, Entry> mEntries;
};

} // namespace Nuzo
