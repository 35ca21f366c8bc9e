// Fonts take their glyph sheets from the application's shared images, so a
// sheet used by several fonts (or an atlas sub-image registered for a layer's
// path) is loaded once and kept while any font holds it.
#include "NuzoAppFramework/app/NuzoAppBase.h"

#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/images/SharedImage.h"

#include <memory>

namespace Nuzo {

void NuzoAppBase::InstallFontImageLoader() {
    SetFontImageLoader([](NuzoAppBase* app, const std::string& path) -> FontSheetRef {
        if (app == nullptr) return FontSheetRef();
        auto holder = std::make_shared<SharedImageRef>(app->GetSharedImage(path, PIXEL_FORMAT_RGBA4444, "", nullptr));
        Image* image = static_cast<Image*>(*holder);
        if (image == nullptr) return FontSheetRef();
        // The sheet stays counted for as long as any copy of the font holds it.
        return FontSheetRef(std::shared_ptr<Image>(holder, image));
    });
}

} // namespace Nuzo
