#include "NuzoAppFramework/images/SharedImage.h"

#include "NuzoAppFramework/graphics/DDImage.h"

namespace Nuzo {

void SharedImage::ReleaseRef() {
    // Once the count is 0 the owner's clean-up may delete this record at any
    // moment: read the flag's address first.
    std::atomic<bool>* cleanRequest = mCleanRequest;
    if (mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && cleanRequest != nullptr)
        cleanRequest->store(true, std::memory_order_release);
}

SharedImageRef::SharedImageRef(SharedImage* shared) { Refer(shared); }

SharedImageRef::SharedImageRef(const SharedImageRef& other) : mUnsharedImage(other.mUnsharedImage) {
    Refer(other.mSharedImage);
}

SharedImageRef::~SharedImageRef() { Release(); }

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) { return *this = other.mSharedImage; }

SharedImageRef& SharedImageRef::operator=(SharedImage* shared) {
    // Count the new record before letting go of the old one: when both are
    // the same (self-assignment) its count never touches 0, so a clean-up on
    // another thread cannot remove it in between.
    if (shared != nullptr)
        shared->AddRef();
    Release();
    mSharedImage = shared;
    return *this;
}

SharedImageRef& SharedImageRef::operator=(MemoryImage* image) {
    Release();
    mUnsharedImage = image;
    return *this;
}

void SharedImageRef::Release() {
    if (mOwnsUnshared)
        delete mUnsharedImage;
    mUnsharedImage = nullptr;
    if (mSharedImage != nullptr)
        mSharedImage->ReleaseRef();
    mSharedImage = nullptr;
}

void SharedImageRef::Refer(SharedImage* shared) {
    mSharedImage = shared;
    if (shared != nullptr)
        shared->AddRef();
}

Image* SharedImageRef::Visible() const {
    if (mUnsharedImage != nullptr)
        return mUnsharedImage;
    return mSharedImage != nullptr ? mSharedImage->mImage : nullptr;
}

SharedImageRef::operator Image*() const { return Visible(); }

SharedImageRef::operator MemoryImage*() const { return dynamic_cast<MemoryImage*>(Visible()); }

MemoryImage* SharedImageRef::operator->() const { return dynamic_cast<MemoryImage*>(Visible()); }

SharedImageRef::operator DDImage*() const {
    return mSharedImage != nullptr ? dynamic_cast<DDImage*>(mSharedImage->mImage) : nullptr;
}

} // namespace Nuzo
