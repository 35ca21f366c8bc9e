#pragma once
// An image that can also be drawn into: it owns a power-of-two texture and a
// framebuffer object with that texture as its colour attachment, and a unique
// id by which the renderer knows which target is bound. Used as off-screen
// caches (backdrops, widget snapshots, overlays). Draw into it through a
// Graphics made on it; drawn later as a texture it shows the picture upright.

#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

class MemoryImage : public Image {
public:
    // No texture or framebuffer yet: Create makes them.
    MemoryImage();
    // A texture made from pixels (the image loader's form): never a target.
    MemoryImage(PixelFormat format, int w, int h, const void* pixels);
    // Deletes the framebuffer and the texture under the graphics lock.
    ~MemoryImage() override;

    // Makes a w by h target of the format (0 or -1: RGBA4444) and clears it
    // to transparent. A second call replaces the first target.
    void Create(int w, int h, PixelFormat format);

    // Clears the whole image to transparent black.
    void Clear();

    unsigned mFrameBuffer = 0;
    // The id compared with LastDrawTarget; 0 until Create (0 is the screen).
    int mUniqueId = 0;
    // Size of the texture: powers of two of at least 16.
    int mTextureWidth = 0;
    int mTextureHeight = 0;

private:
    void ReleaseFrameBuffer();
};

} // namespace Nuzo
