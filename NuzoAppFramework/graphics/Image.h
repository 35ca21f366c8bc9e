#pragma once
// A picture held in a GL texture: a whole texture made from pixels, or a
// sub-image, a rectangle of another image's texture (atlas sheets are cut this
// way). The blitters put the image's quads and triangles into the vertex
// batch, through a matrix and the polygon clipper when the picture is
// transformed or crosses the clip. Callers (the drawing context) hold the
// graphics lock and have made their target current; texture creation and
// deletion take the lock themselves.

#include <string>

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Rect.h"

// Texture pixel formats. Rows are tightly packed, the top row first, colours
// premultiplied by alpha.
enum PixelFormat : int {
    PIXEL_FORMAT_UNSPECIFIED = 0,
    PIXEL_FORMAT_RGBA8888 = 1, // bytes r, g, b, a
    PIXEL_FORMAT_RGBA4444 = 2, // 16-bit words, red in the top nibble, alpha in the lowest
    PIXEL_FORMAT_RGBA5551 = 3, // 16-bit words, red in bits 11-15, alpha in bit 0
    PIXEL_FORMAT_RGB565 = 4,   // 16-bit words, red in bits 11-15, no alpha
};

namespace Nuzo {

class AnimInfo;
class NuzoMatrix3;
struct TriVertex;

class Image {
public:
    // An empty image: 0 by 0, no texture.
    Image();
    // A w by h rectangle at (x, y) of the parent's texture picture. The parent
    // is a whole image and must outlive the sub-image.
    Image(Image* parent, int x, int y, int w, int h);
    // Makes a texture from w by h pixels of the format and owns it.
    Image(PixelFormat format, int w, int h, const void* pixels);
    virtual ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetCelWidth() const { return mWidth / GridCount(mNumCols); }
    int GetCelHeight() const { return mHeight / GridCount(mNumRows); }
    TRect<int> GetCelRect(int cel) const;
    // The animation's cel at a time, or 0 for an image that does not animate.
    int GetAnimCel(int time) const;
    // The image whose texture filter this one shares: the parent of a
    // sub-image, else the image itself.
    Image* FilterOwner() { return mParent != nullptr ? mParent : this; }

    // Blitters. Colours are straight (not premultiplied); they are
    // premultiplied on the way into the batch.
    void FastBlt(float x, float y, TRect<int> const& src, Color const& colour, int drawMode, bool mirror);
    void Blt(int x, int y, TRect<int> const& src, Color const& colour, int drawMode);
    void BltF(float x, float y, TRect<int> const& src, Color const& colour, int drawMode);
    void BltMirror(int x, int y, TRect<int> const& src, Color const& colour, int drawMode);
    void StretchBlt(TRect<int> const& dest, TRect<int> const& src, TRect<int> const& clip, Color const& colour,
                    int drawMode, bool fastStretch, bool mirror);
    void BltRotated(float x, float y, TRect<int> const& src, TRect<int> const& clip, Color const& colour,
                    int drawMode, double angle, float cx, float cy, bool unused);
    void BltTransformed(TRect<int> const* clip, Color const& colour, int drawMode, TRect<int> const& src,
                        NuzoMatrix3 const& m, bool linear, float tx, float ty, bool centred);
    void TexBltTransformed(NuzoMatrix3 const& m, TRect<int> const& src, Color const& colour, int drawMode,
                           bool linear, TRect<int> const* clip, float tx, float ty, bool centred);
    void BltTrianglesTex(TriVertex const (*tris)[3], int count, TRect<int> const& clip, Color const& colour,
                         int drawMode, float tx, float ty, bool linear);

    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
    AnimInfo* mAnimInfo = nullptr; // owned
    unsigned mTexture = static_cast<unsigned>(-1);
    // Texture coordinates of the right and bottom edges of the whole texture
    // picture (1 when the texture has the picture's exact size).
    float mMaxU = 1.0f;
    float mMaxV = 1.0f;
    // Where this image's pixels lie inside the texture picture.
    int mOffsetX = 0;
    int mOffsetY = 0;
    PixelFormat mPixelFormat = PIXEL_FORMAT_UNSPECIFIED;
    bool mIsSubImage = false;
    std::string mName;
    Image* mParent = nullptr; // not owned
    int mRootWidth = 0;
    int mRootHeight = 0;
    bool mOwnsTexture = false;
    // The filter last set on the texture: true = GL_LINEAR.
    bool mLinearFilter = true;

    // A grid of 0 rows or columns (a bad manifest) counts as 1.
    static int GridCount(int count) { return count < 1 ? 1 : count; }

protected:
    // Texture coordinates of a source rectangle of this image.
    struct TexSpan {
        float left, right, top, bottom;
    };
    TexSpan SourceSpan(TRect<int> const& src) const;

    // Deletes the owned texture under the graphics lock.
    void ReleaseTexture();
};

} // namespace Nuzo
