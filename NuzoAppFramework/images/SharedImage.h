#pragma once
// Images loaded by path are shared: the application keeps one SharedImage per
// file and variant and hands out SharedImageRef handles that count the users.
// When the last handle lets go, the record only raises its owner's clean-up
// request; the owner deletes uncounted records later, at the end of an update
// step, so a handle taken again in between finds the image still loaded.
//
// Handles are taken and released on the main, loading and worker threads, so
// the count is atomic.

#include <atomic>

namespace Nuzo {

class DDImage;
class Image;
class MemoryImage;

class SharedImage {
public:
    // cleanRequest: raised when the count drops to 0; null for none.
    explicit SharedImage(std::atomic<bool>* cleanRequest = nullptr) : mCleanRequest(cleanRequest) {}
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    void AddRef() { mRefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one count; raises the clean-up request when it was the last.
    void ReleaseRef();
    int RefCount() const { return mRefCount.load(std::memory_order_acquire); }

    // Owned by the map that holds the record. Usually a DDImage loaded from a
    // file; an image registered for a path (an atlas cut) is a plain Image.
    Image* mImage = nullptr;
    std::atomic<int> mRefCount{0};
    std::atomic<bool>* mCleanRequest;
};

class SharedImageRef {
public:
    SharedImageRef() = default;
    SharedImageRef(SharedImage* shared);
    SharedImageRef(const SharedImageRef& other);
    ~SharedImageRef();

    SharedImageRef& operator=(const SharedImageRef& other);
    SharedImageRef& operator=(SharedImage* shared);
    SharedImageRef& operator=(MemoryImage* image);

    // Lets go of the shared image (one count less) and of the unshared image.
    void Release();

    // The unshared image when there is one, else the shared image's image
    // (for the MemoryImage forms: null when that is a plain Image).
    operator Image*() const;
    operator MemoryImage*() const;
    MemoryImage* operator->() const;
    // The shared image's image only, when it is a DDImage.
    operator DDImage*() const;

    SharedImage* mSharedImage = nullptr;
    MemoryImage* mUnsharedImage = nullptr;
    // Whether Release deletes the unshared image. No operation sets it; it
    // is there for a handle that is made to own its render target.
    bool mOwnsUnshared = false;

private:
    void Refer(SharedImage* shared);
    Image* Visible() const;
};

} // namespace Nuzo
