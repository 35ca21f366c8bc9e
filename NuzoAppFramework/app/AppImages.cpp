// Images and shared images of the application base. The work is done by the
// images part (file loading, ".tex" files, the decoder threads, the
// shared-image map); these are the application's entry points to it.
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "Common/Contract.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"

namespace Nuzo {

Image* NuzoAppBase::GetImage(const std::string& path, PixelFormat format, bool) {
    return MakeImageFromFile(path, format, ImageLib::gAlphaComposeColor);
}

// Tries the images registered for the path, then the Documents folder, then the decoder pool; a
// file the pool does not have queued is loaded on the calling thread.
Image* NuzoAppBase::MakeImageFromFile(const std::string& path, PixelFormat format, uint32_t alphaComposeColor) {
    {
        // The lock covers the map lookup alone and is released before any file is read, so loading
        // does not block a thread that registers an image.
        CritSectLock lock(mPathImageLock);
        // A registered image is returned as it is; format and alphaComposeColor have no effect on
        // it.
        const auto registered = mPathImageMap.find(path);
        if (registered != mPathImageMap.end())
            return registered->second;
    }
    // The Documents folder holds what content updates installed: pictures
    // the game can do without, of any size.
    const std::string documents = GetDocumentsDir();
    // Every string starts with an empty one, so without the first test an unknown Documents folder
    // would send all paths this way.
    if (!documents.empty() && path.starts_with(documents))
        return LoadOutsideImageFile(path, format, alphaComposeColor);
    ImageDecodePool::Taken taken = mImageDecodePool->Take({path, format, alphaComposeColor});
    if (!taken.queued)
        return LoadImageFile(path, format, alphaComposeColor);
    // For a queued file just the texture is made here. If it comes back without pixels the result
    // is nullptr, and the file is not tried a second time.
    return taken.pixels ? MakeTextureImage(*taken.pixels) : nullptr;
}

Image* NuzoAppBase::GetImage(const std::string& path, bool unused) {
    return GetImage(path, PIXEL_FORMAT_UNSPECIFIED, unused);
}

// From here on MakeImageFromFile answers this path with the given image instead of a file. A
// second call for the same path replaces the entry.
void NuzoAppBase::RegisterImageForPath(const std::string& path, Image* image) {
    CritSectLock lock(mPathImageLock);
    mPathImageMap[path] = image;
}

bool NuzoAppBase::IsImageRegisteredForPath(const std::string& path) {
    CritSectLock lock(mPathImageLock);
    return mPathImageMap.count(path) != 0;
}

MemoryImage* NuzoAppBase::CopyImage(Image* image, TRect<int> const& rect) { return CopyImageRect(image, rect); }

MemoryImage* NuzoAppBase::CopyImage(Image* image) {
    return CopyImage(image, TRect<int>(0, 0, image->GetWidth(), image->GetHeight()));
}

SharedImageRef NuzoAppBase::GetSharedImage(const std::string& fileName, PixelFormat format,
                                           const std::string& variant, bool* isNew) {
    return GetSharedImage(fileName, format, variant, ImageLib::gAlphaComposeColor, isNew);
}

SharedImageRef NuzoAppBase::GetSharedImage(const std::string& fileName, PixelFormat format,
                                           const std::string& variant, uint32_t alphaComposeColor, bool* isNew) {
    // The loader goes through MakeImageFromFile, so registered images take precedence over files
    // for shared images too. The compose colour is not part of what the map is asked for; it
    // reaches the loader alone and matters just when that runs.
    return mSharedImageMap.Get(fileName, format, variant, isNew,
                               [this, alphaComposeColor](const std::string& name, PixelFormat asked) {
                                   return MakeImageFromFile(name, asked, alphaComposeColor);
                               });
}

// Files queued here are collected later by the Take call in MakeImageFromFile.
void NuzoAppBase::DecodeImagesAhead(const std::vector<ImageFileRequest>& files) { mImageDecodePool->Queue(files); }

void NuzoAppBase::AdoptImageDecodePool(std::unique_ptr<ImageDecodePool> pool) {
    ZR_ASSERT(!mLoadingStarted, "the decoders are taken over before loading starts");
    // A null pool leaves the present one in place, because MakeImageFromFile and DecodeImagesAhead
    // use the pointer without a check.
    if (pool != nullptr) mImageDecodePool = std::move(pool);
}

SharedImageRef NuzoAppBase::GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew) {
    return GetSharedImage(fileName, PIXEL_FORMAT_UNSPECIFIED, variant, isNew);
}

SharedImageRef NuzoAppBase::SetSharedImage(const std::string& fileName, const std::string& variant, Image* image,
                                           bool* isNew) {
    return mSharedImageMap.Set(fileName, variant, image, isNew);
}

void NuzoAppBase::CleanSharedImages() { mSharedImageMap.Clean(); }

void NuzoAppBase::DestroySharedImages() { mSharedImageMap.DestroyAll(); }

} // namespace Nuzo
