/*
 * Keeps the shared image records in one map behind one mutex, and does the slow work outside it.
 * For a new key, Acquire inserts an entry marked as loading, Get runs the loader unlocked, then
 * stores the image under the lock, clears the mark and wakes the waiting threads. Clean and
 * DestroyAll differ only in the test they hand to RemoveWhere.
 */
#include "NuzoAppFramework/images/SharedImageMap.h"

#include <vector>

#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/util/StringCase.h"

namespace Nuzo {

namespace {

bool IsRenderTargetName(const std::string& fileName) { return !fileName.empty() && fileName[0] == '!'; }

void DeleteImage(Image* image) {
    if (image != nullptr && !image->mIsSubImage)
        delete image;
}

} // namespace

SharedImageMap::SharedImageMap(std::atomic<bool>& cleanRequest) : mCleanRequest(cleanRequest) {}

SharedImageMap::~SharedImageMap() { DestroyAll(); }

// Expects the lock held and returns with it held, though the wait lets go of it while sleeping.
// The entry pointer is non-null only for the caller that made the record and must therefore store
// the image and clear the loading mark.
std::pair<SharedImageMap::Entry*, SharedImageRef> SharedImageMap::Acquire(const Key& key, bool* isNew,
                                                                          std::unique_lock<std::mutex>& lock) {
    auto [it, inserted] = mEntries.try_emplace(key, &mCleanRequest);
    Entry* entry = &it->second;
    // Counted before the wait, so a clean-up that runs while this thread sleeps cannot erase the
    // entry it waits for.
    SharedImageRef handle(&entry->record);
    if (isNew != nullptr)
        *isNew = inserted;
    if (inserted)
        entry->loading = true;
    else
        mLoadDone.wait(lock, [entry] { return !entry->loading; });
    return {inserted ? entry : nullptr, handle};
}

SharedImageRef SharedImageMap::Get(const std::string& fileName, PixelFormat format, const std::string& variant,
                                   bool* isNew, const Loader& load) {
    const Key key{StringToUpper(fileName), StringToUpper(variant)};
    std::unique_lock<std::mutex> lock(mLock);
    auto [newEntry, handle] = Acquire(key, isNew, lock);
    if (newEntry == nullptr)
        return handle;
    lock.unlock();

    Image* image = nullptr;
    // The loader is not called for such a name, and the new image's name is not set here.
    if (IsRenderTargetName(fileName)) {
        image = new DDImage();
    } else if ((image = load(fileName, format)) != nullptr) {
        image->mName = key.first;
    }

    lock.lock();
    // A null from a failed load is stored too: later askers get a handle without an image, and no
    // new try is made until the record has been removed.
    newEntry->record.mImage = image;
    newEntry->loading = false;
    lock.unlock();
    // One condition variable serves all keys, so everyone is woken and each waiter checks its own
    // entry again.
    mLoadDone.notify_all();
    return handle;
}

// The lock stays held from the insertion until the image is stored, so no other thread finds this
// entry still loading.
SharedImageRef SharedImageMap::Set(const std::string& fileName, const std::string& variant, Image* image,
                                   bool* isNew) {
    const Key key{StringToUpper(fileName), StringToUpper(variant)};
    std::unique_lock<std::mutex> lock(mLock);
    auto [newEntry, handle] = Acquire(key, isNew, lock);
    if (newEntry != nullptr) {
        newEntry->record.mImage = image;
        newEntry->loading = false;
        lock.unlock();
        mLoadDone.notify_all();
    }
    return handle;
}

void SharedImageMap::Clean() {
    // Taken before the walk: a request raised while it runs waits for the next
    // clean-up instead of being lost.
    if (!mCleanRequest.exchange(false, std::memory_order_acq_rel))
        return;
    RemoveWhere([](const Entry& entry) { return !entry.loading && entry.record.RefCount() == 0; });
}

// Handles point into the records erased here, so they must be released before this runs.
void SharedImageMap::DestroyAll() {
    RemoveWhere([](const Entry&) { return true; });
}

void SharedImageMap::RemoveWhere(const std::function<bool(const Entry&)>& doomed) {
    std::vector<Image*> images;
    {
        std::lock_guard<std::mutex> guard(mLock);
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if (doomed(it->second)) {
                images.push_back(it->second.record.mImage);
                it = mEntries.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Image* image : images)
        DeleteImage(image);
}

std::size_t SharedImageMap::Size() const {
    std::lock_guard<std::mutex> guard(mLock);
    return mEntries.size();
}

} // namespace Nuzo
