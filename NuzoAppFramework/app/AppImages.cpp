// Images and shared images of the application base. The work is done by the
// images part (file loading, ".tex" files, the shared-image map); these are
// the application's entry points to it.
#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"

namespace Nuzo {

Image* NuzoAppBase::GetImage(const std::string& path, PixelFormat format, bool) {
    {
        CritSectLock lock(mPathImageLock);
        const auto registered = mPathImageMap.find(path);
        if (registered != mPathImageMap.end())
            return registered->second;
    }
    return LoadImageFile(path, format);
}

Image* NuzoAppBase::GetImage(const std::string& path, bool unused) {
    return GetImage(path, PIXEL_FORMAT_UNSPECIFIED, unused);
}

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
    return mSharedImageMap.Get(fileName, format, variant, isNew,
                               [this](const std::string& name, PixelFormat asked) { return GetImage(name, asked, false); });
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
