/*
 * Gives the framework's fonts their sheets, taking an image already registered for the path before
 * loading one.
 */
#include "source/app/FontSheetLoading.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"

#include <memory>

namespace Nuzo {

namespace {

Image* RegisteredImage(NuzoAppBase* app, const std::string& path) {
    // The lock covers the lookup only; the returned pointer is used after it is released.
    CritSectLock lock(app->mPathImageLock);
    auto found = app->mPathImageMap.find(path);
    return found == app->mPathImageMap.end() ? nullptr : found->second;
}

FontSheetRef LoadSheet(NuzoAppBase* app, const std::string& path) {
    if (app == nullptr) return FontSheetRef();
    // A registered image keeps its owner, so it must not go into a shared_ptr, which would delete
    // it with the last reference.
    if (Image* registered = RegisteredImage(app, path)) return FontSheetRef::Unshared(registered);
    Image* sheet = app->GetImage(path, false);
    return sheet != nullptr ? FontSheetRef(std::shared_ptr<Image>(sheet)) : FontSheetRef();
}

} // namespace

void InstallFontSheetLoader() { SetFontImageLoader(LoadSheet); }

void RemoveFontSheetLoader() { SetFontImageLoader(nullptr); }

} // namespace Nuzo
