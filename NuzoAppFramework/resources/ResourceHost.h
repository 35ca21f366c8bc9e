#pragma once
// What the resource manager needs from the application it loads for: shared
// images by file, decoding of image files ahead of their loads, images by
// path (some registered by the game), the sound manager, and the application
// that fonts take their glyph sheets from. The application base implements it.

#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "NuzoAppFramework/images/SharedImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Nuzo {

class NuzoAppBase;
class SoundManager;

class ResourceHost {
public:
    // A new record's image gives alphaComposeColor to the pixels of an image
    // found only as an alpha image.
    virtual SharedImageRef GetSharedImage(const std::string& fileName, PixelFormat format,
                                          const std::string& variant, uint32_t alphaComposeColor,
                                          bool* isNew) = 0;
    // Lets decoder threads begin on image files that loads will ask for next,
    // in the order given.
    virtual void DecodeImagesAhead(const std::vector<ImageFileRequest>& files) = 0;
    // A new image owned by the caller, or the image registered for the path.
    virtual Image* GetImage(const std::string& path, bool unused) = 0;
    // Whether GetImage hands back an image registered for the path, which
    // stays its registrant's.
    virtual bool IsImageRegisteredForPath(const std::string& path) = 0;
    // Null when there is no sound manager yet.
    virtual SoundManager* Sounds() = 0;
    // The application handed to fonts, which load their sheets through it.
    virtual NuzoAppBase* FontSheetOwner() = 0;

protected:
    ~ResourceHost() = default;
};

} // namespace Nuzo
