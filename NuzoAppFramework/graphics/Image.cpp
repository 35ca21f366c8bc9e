#include "NuzoAppFramework/graphics/Image.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/AnimInfo.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GlCapabilities.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/graphics/TextureFormat.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

namespace {

// Texture side for a picture side: exact on GL with NPOT textures,
// else the power of two above it, at least 16.
int TextureSide(int pictureSide, bool exactSize) {
    if (exactSize)
        return pictureSide;
    return std::max(GetClosestPowerOf2Above(pictureSide), 16);
}

} // namespace

Image::Image() = default;

Image::Image(Image* parent, int x, int y, int w, int h)
    : mWidth(w), mHeight(h), mOffsetX(x), mOffsetY(y), mIsSubImage(true), mParent(parent) {
    // A missing parent (a sheet that failed to load) leaves an image without
    // a texture, which draws nothing useful but does not crash.
    if (parent == nullptr)
        return;
    mTexture = parent->mTexture;
    mMaxU = parent->mMaxU;
    mMaxV = parent->mMaxV;
    mPixelFormat = parent->mPixelFormat;
    mRootWidth = parent->mRootWidth;
    mRootHeight = parent->mRootHeight;
    mLinearFilter = parent->mLinearFilter;
}

Image::Image(PixelFormat format, int w, int h, const void* pixels)
    : mWidth(w), mHeight(h), mPixelFormat(format), mRootWidth(w), mRootHeight(h), mOwnsTexture(true) {
    CritSectLock lock(GraphicsCritSect);
    GlCalls& gl = Gl();

    // The same capability under its vendor and its Khronos names.
    const bool exactSize = IsGLExtensionSupported("GL_APPLE_texture_2D_limited_npot") ||
                           IsGLExtensionSupported("GL_OES_texture_npot");
    const int textureWidth = TextureSide(w, exactSize);
    const int textureHeight = TextureSide(h, exactSize);

    // The renderer caches the bound texture: restore the binding afterwards.
    GLint savedBinding = 0;
    GLint savedAlignment = 4;
    gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &savedBinding);
    gl.GetIntegerv(GL_UNPACK_ALIGNMENT, &savedAlignment);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    mTexture = texture;
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const bool exactTexture = textureWidth == w && textureHeight == h;
    if (const auto layout = GlLayoutOf(format)) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout->format), textureWidth, textureHeight, 0,
                      layout->format, layout->type, exactTexture ? pixels : nullptr);
        if (!exactTexture && pixels != nullptr)
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, layout->format, layout->type, pixels);
    }
    if (!exactTexture) {
        mMaxU = static_cast<float>(w) / static_cast<float>(textureWidth);
        mMaxV = static_cast<float>(h) / static_cast<float>(textureHeight);
    }

    gl.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(savedBinding));
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, savedAlignment);
}

Image::~Image() {
    ReleaseTexture();
    delete mAnimInfo;
}

void Image::ReleaseTexture() {
    if (!mOwnsTexture)
        return;
    // Other threads create textures under the lock; deleting outside it could
    // interleave with their GL work.
    CritSectLock lock(GraphicsCritSect);
    if (mTexture == CurrentTexture) {
        // Queued vertices may still sample this texture, and GL hands the
        // name out again: the cache must not think a new texture is bound.
        FlushGraphics();
        NoTextureBound = true;
    }
    const GLuint texture = mTexture;
    Gl().DeleteTextures(1, &texture);
    mOwnsTexture = false;
}

TRect<int> Image::GetCelRect(int cel) const {
    const int celWidth = GetCelWidth();
    const int celHeight = GetCelHeight();
    const int column = cel % GridCount(mNumCols);
    const int row = cel / GridCount(mNumCols);
    return TRect<int>(column * celWidth, row * celHeight, celWidth, celHeight);
}

int Image::GetAnimCel(int time) const { return mAnimInfo != nullptr ? mAnimInfo->GetCel(time) : 0; }

Image::TexSpan Image::SourceSpan(TRect<int> const& src) const {
    const float rootWidth = static_cast<float>(mRootWidth);
    const float rootHeight = static_cast<float>(mRootHeight);
    return TexSpan{
        static_cast<float>(src.mX + mOffsetX) / rootWidth * mMaxU,
        static_cast<float>(src.mX + src.mWidth + mOffsetX) / rootWidth * mMaxU,
        static_cast<float>(src.mY + mOffsetY) / rootHeight * mMaxV,
        static_cast<float>(src.mY + src.mHeight + mOffsetY) / rootHeight * mMaxV,
    };
}

} // namespace Nuzo
