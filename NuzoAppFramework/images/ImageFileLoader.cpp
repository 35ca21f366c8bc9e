#include "NuzoAppFramework/images/ImageFileLoader.h"

#include <memory>

#include "Common/Diagnostics.h"
#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/images/PixelConversion.h"
#include "NuzoAppFramework/images/TexFile.h"
#include "NuzoAppFramework/util/NuzoPaths.h"

namespace Nuzo {

namespace {

constexpr const char* kTexExtension = ".tex";

// The raw texture file for path, when its name asks for one: names without an
// extension get ".tex" appended; ".tex" is matched case-sensitively.
DDImage* LoadRawTexture(const std::string& path) {
    const std::string name = GetFileName(path, false);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.compare(dot, std::string::npos, kTexExtension) != 0)
        return nullptr;
    const std::string texPath = dot == std::string::npos ? path + kTexExtension : path;
    const std::optional<TexPixels> tex = ReadTexFile(texPath, path);
    if (!tex)
        return nullptr;
    return new DDImage(tex->layout.format, tex->layout.width, tex->layout.height, tex->data.data());
}

} // namespace

DDImage* LoadImageFile(const std::string& path, PixelFormat format) {
    if (DDImage* raw = LoadRawTexture(path))
        return raw;
    const std::unique_ptr<ImageLib::Image> decoded(ImageLib::GetImage(path, true));
    if (!decoded)
        return nullptr;
    if (!ConvertPixelsInPlace(decoded->GetBits(), decoded->PixelCount(), format)) {
        NuzoCommon::PrintDiagnostic("NuzoAppBase::GetImage - unsupported pixel format for %s\n", path.c_str());
        return nullptr;
    }
    return new DDImage(format, decoded->mWidth, decoded->mHeight, decoded->GetBits());
}

MemoryImage* CopyImageRect(Image* source, TRect<int> const& rect) {
    auto* copy = new DDImage();
    copy->Create(rect.mWidth, rect.mHeight, source->mPixelFormat);
    Graphics graphics(copy);
    graphics.DrawImage(source, -rect.mX, -rect.mY);
    return copy;
}

} // namespace Nuzo
