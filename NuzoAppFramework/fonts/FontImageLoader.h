#pragma once
// How fonts acquire their glyph sheets. A layer asks for a sheet by path
// (already joined to the font file's folder or the resource folder); the
// loader answers with a reference that holds no image when the file could
// not be loaded.
//
// The application base installs a loader over its shared images (RGBA4444,
// no variant); without an application the default finds no image. Tests and
// tools install their own loader.

#include <functional>
#include <string>

#include "NuzoAppFramework/fonts/FontSheetRef.h"

namespace Nuzo {

class NuzoAppBase;

using FontImageLoader = std::function<FontSheetRef(NuzoAppBase* app, const std::string& path)>;

// Replaces the process-wide loader; an empty function restores the default.
// Set it before fonts load, not while other threads load them.
void SetFontImageLoader(FontImageLoader loader);

// The sheet at the path, through the installed loader.
FontSheetRef LoadFontImage(NuzoAppBase* app, const std::string& path);

} // namespace Nuzo
