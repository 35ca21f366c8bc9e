/*
 * Turns an image file into pixels in memory, and those pixels into a texture image. Reading tries
 * a raw texture file first and falls back to the general decoder, whose result is converted to the
 * format asked for. The loaders chain the reading and the texture step, while a caller may also
 * run the two apart, as the decode pool does with the reading. A failed read comes back as an
 * empty optional, or as a null pointer from the loaders.
 */
#include "NuzoAppFramework/images/ImageFileLoader.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/images/PixelConversion.h"
#include "NuzoAppFramework/images/TexFile.h"
#include "NuzoAppFramework/util/NuzoPaths.h"

#include <new>

namespace Nuzo {

namespace {

constexpr const char* kTexExtension = ".tex";

// The raw texture file for path, when its name asks for one: names without an
// extension get ".tex" appended; ".tex" is matched case-sensitively.
std::optional<ImageFilePixels> ReadRawTexture(const std::string& path, std::size_t maxPixels) {
    const std::string name = GetFileName(path, false);
    const std::size_t dot = name.rfind('.');
    // Another extension rules out a raw texture: "a.png" stops here, while "a" goes on as "a.tex"
    // and "a.tex" is read as it stands.
    if (dot != std::string::npos && name.compare(dot, std::string::npos, kTexExtension) != 0)
        return std::nullopt;
    const std::string texPath = dot == std::string::npos ? path + kTexExtension : path;
    std::optional<TexPixels> tex = ReadTexFile(texPath, path, maxPixels);
    if (!tex)
        return std::nullopt;
    ImageFilePixels pixels;
    pixels.format = tex->layout.format;
    pixels.width = tex->layout.width;
    pixels.height = tex->layout.height;
    pixels.rawTexture = std::move(tex->data);
    return pixels;
}

} // namespace

std::optional<ImageFilePixels> ReadImageFilePixels(const std::string& path, PixelFormat format,
                                                   uint32_t alphaComposeColor, std::size_t maxPixels) {
    // A raw texture keeps the format its own layout gives, so format and alphaComposeColor have no
    // effect on it. When it cannot be read, the decoder still gets the path as the caller wrote
    // it.
    if (std::optional<ImageFilePixels> raw = ReadRawTexture(path, maxPixels))
        return raw;
    ImageFilePixels pixels;
    pixels.decoded.reset(ImageLib::GetImage(path, true, alphaComposeColor, maxPixels));
    if (!pixels.decoded)
        return std::nullopt;
    // The conversion overwrites the decoded bits, so the size stays and only the format changes;
    // on failure the decoded image is freed on return.
    if (!ConvertPixelsInPlace(pixels.decoded->GetBits(), pixels.decoded->PixelCount(), format)) {
        NuzoCommon::PrintDiagnostic("NuzoAppBase::GetImage - unsupported pixel format for %s\n", path.c_str());
        return std::nullopt;
    }
    pixels.format = format;
    pixels.width = pixels.decoded->mWidth;
    pixels.height = pixels.decoded->mHeight;
    return pixels;
}

DDImage* MakeTextureImage(const ImageFilePixels& pixels) {
    return new DDImage(pixels.format, pixels.width, pixels.height, pixels.Data());
}

// Unlike LoadOutsideImageFile, this lets std::bad_alloc through to the caller and logs no warning
// of its own for a null result.
DDImage* LoadImageFile(const std::string& path, PixelFormat format, uint32_t alphaComposeColor) {
    const std::optional<ImageFilePixels> pixels = ReadImageFilePixels(path, format, alphaComposeColor);
    return pixels ? MakeTextureImage(*pixels) : nullptr;
}

DDImage* LoadOutsideImageFile(const std::string& path, PixelFormat format, uint32_t alphaComposeColor) {
    // Covers the texture step as well as the reading, so running out of memory in either ends in a
    // warning and null.
    try {
        const std::optional<ImageFilePixels> pixels =
            ReadImageFilePixels(path, format, alphaComposeColor, kOutsidePictureMaxPixels);
        if (pixels) return MakeTextureImage(*pixels);
        QokLogger::Warn(__LINE__, __FUNCTION__,
                        "left out: the picture " + path + " is missing, damaged or larger than " +
                            std::to_string(kOutsidePictureMaxPixels) + " pixels");
        return nullptr;
    } catch (const std::bad_alloc&) {
        // What the decoder held is given back by now: there is memory for
        // the line.
        QokLogger::Warn(__LINE__, __FUNCTION__, "left out: no memory to load the picture " + path);
        return nullptr;
    }
}

MemoryImage* CopyImageRect(Image* source, TRect<int> const& rect) {
    auto* copy = new DDImage();
    copy->Create(rect.mWidth, rect.mHeight, source->mPixelFormat);
    Graphics graphics(copy);
    // The negative offset brings the rectangle's corner to the copy's origin: for a rectangle at
    // (30, 20), the source is drawn at (-30, -20).
    graphics.DrawImage(source, -rect.mX, -rect.mY);
    return copy;
}

} // namespace Nuzo
