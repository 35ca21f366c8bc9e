/*
 * Passes requests for glyph sheets to one replaceable, process-wide function, at first a stub that
 * answers with an empty reference.
 */
#include "NuzoAppFramework/fonts/FontImageLoader.h"

namespace Nuzo {

namespace {

FontSheetRef NoImage(NuzoAppBase*, const std::string&) { return FontSheetRef(); }

FontImageLoader& InstalledLoader() {
    static FontImageLoader loader = NoImage;
    return loader;
}

} // namespace

void SetFontImageLoader(FontImageLoader loader) {
    // Calling an empty std::function would throw, so the stub takes its place.
    InstalledLoader() = loader ? std::move(loader) : FontImageLoader(NoImage);
}

FontSheetRef LoadFontImage(NuzoAppBase* app, const std::string& path) { return InstalledLoader()(app, path); }

} // namespace Nuzo
