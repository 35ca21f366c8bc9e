#pragma once
// The drawing context through which every screen, widget and effect draws: a
// target (the screen or a render-target image), a translation, a clip
// rectangle, a colour, a font, a draw mode and a few flags, plus a stack of
// saved states. Its operations turn requests into image blits or directly
// into the vertex batch. Every drawing operation takes the graphics lock and
// makes the context's target current first; a context is used by one thread
// at a time.
//
// Including this header brings the whole renderer: batch, GL state, frames.

#include <string>
#include <vector>

#include "NuzoAppFramework/geometry/NuzoMatrix3.h"
#include "NuzoAppFramework/geometry/Point.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/graphics/GraphicsState.h"
#include "NuzoAppFramework/graphics/TransformStack.h"
#include "NuzoAppFramework/graphics/TriVertex.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

class Image;
class Transform;

class Graphics : public GraphicsState {
public:
    // A context on a render target, or on the screen when dest is null.
    explicit Graphics(MemoryImage* dest = nullptr);
    // Copies the whole state; the state stack starts empty.
    Graphics(Graphics const& other);
    Graphics& operator=(Graphics const&) = delete;
    // Flushes what was queued for a render target, under the graphics lock.
    virtual ~Graphics();

    // A heap copy that the caller owns.
    Graphics* Create();

    // Makes this context's target current (binds its framebuffer and
    // projection) when another one is bound. The caller holds the lock.
    void SetupDestContext();

    // State.
    void PushState();
    void PopState();
    void Translate(int dx, int dy);
    void SetColor(Color const& colour) { mColor = colour; }
    Color& GetColor() { return mColor; }
    void SetDrawMode(int drawMode) { mDrawMode = drawMode; }
    int GetDrawMode() const { return mDrawMode; }
    void SetColorizeImages(bool colorize) { mColorizeImages = colorize; }
    bool GetColorizeImages() const { return mColorizeImages; }
    void SetFastStretch(bool fastStretch) { mFastStretch = fastStretch; }
    void SetLinearBlend(bool linear) { mLinearBlend = linear; }
    void SetFont(Font* font) { mFont = font; }
    Font* GetFont() const { return mFont; }
    // Narrows the clip to its intersection with the translated rectangle.
    void ClipRect(int x, int y, int w, int h);
    // The clip becomes the translated rectangle cut to the target.
    void SetClipRect(int x, int y, int w, int h);
    // Whether any of the rectangle, translated, lies in the clip. A scaled
    // context draws it elsewhere and is not judged: true.
    bool Shows(const TRect<int>& rect) const;
    // Clears the whole target to transparent black, ignoring the clip.
    void Clear();

    // The process-wide transform stack (main thread only).
    void PushTransform(NuzoMatrix3 const& m, bool concatenate);
    void PopTransform();

    // Images.
    void DrawImage(Image* img, int x, int y);
    void DrawImage(Image* img, int x, int y, TRect<int> const& src);
    void DrawImage(Image* img, int x, int y, int w, int h);
    void DrawImage(Image* img, TRect<int> const& dest, TRect<int> const& src);
    void DrawImageF(Image* img, float x, float y);
    void DrawImageF(Image* img, float x, float y, TRect<int> const& src);
    void DrawImageMirror(Image* img, int x, int y, bool mirror);
    void DrawImageMirror(Image* img, int x, int y, TRect<int> const& src, bool mirror);
    void DrawImageMirror(Image* img, TRect<int> const& dest, TRect<int> const& src, bool mirror);
    void DrawImageCel(Image* img, int x, int y, int cel);
    void DrawImageCel(Image* img, int x, int y, int col, int row);
    void DrawImageAnim(Image* img, int x, int y, int time);
    void DrawImageRotated(Image* img, int x, int y, double angle, TRect<int> const* src);
    void DrawImageRotatedF(Image* img, float x, float y, double angle, float cx, float cy, TRect<int> const* src);
    void DrawImageMatrix(Image* img, NuzoMatrix3 const& m, TRect<int> const& src, float x, float y);
    void DrawImageTransform(Image* img, Transform const& t, float x, float y);
    void DrawImageTransform(Image* img, Transform const& t, TRect<int> const& src, float x, float y);
    // Nine-slice box with tiled edges and centre.
    void DrawImageBox(TRect<int> const& dest, Image* img);
    void DrawImageBox(TRect<int> const& src, TRect<int> const& dest, Image* img);

    // Shapes.
    void FillRect(int x, int y, int w, int h);
    void FillRect(TRect<int> const& r);
    // The outline covers w + 1 by h + 1 pixels.
    void DrawRect(int x, int y, int w, int h);
    void DrawLine(int x1, int y1, int x2, int y2);
    void PolyFill(TPoint<int> const* points, int count);
    void DrawTriangle(TriVertex const& a, TriVertex const& b, TriVertex const& c, Color const& colour,
                      int drawMode);
    void DrawTrianglesTex(TriVertex const (*tris)[3], int count, Color const& colour, int drawMode, Image* img,
                          float tx, float ty, bool linear);
    void DrawTriangleTex(TriVertex const& a, TriVertex const& b, TriVertex const& c, Color const& colour,
                         int drawMode, Image* img, bool linear);
    void DrawTriangleTex(Image* img, TriVertex const& a, TriVertex const& b, TriVertex const& c);

    // Text, drawn by the context's font.
    void DrawString(wchar_t const* s, int x, int y);
    void DrawString(std::wstring const& s, int x, int y);
    int StringWidth(wchar_t const* s);
    int WriteString(std::wstring const& s, int x, int y, int width, int justification, bool draw, int offset,
                    int length, int oldColor);
    int WriteWordWrapped(TRect<int> const& rect, std::wstring const& s, int lineSpacing, int justification,
                         int* maxWidth, int maxChars, int* lastWidth, int* lineCount);
    int GetWordWrappedHeight(int width, std::wstring const& s, int lineSpacing, int* maxWidth, int maxChars);
    void DrawStringWordWrapped(std::wstring const& s, int x, int y, int width, int lineSpacing, int justification,
                               int* maxWidth);

private:
    // Holds the graphics lock with this context's target current.
    class DrawScope {
    public:
        explicit DrawScope(Graphics& g) : mLock(GraphicsCritSect) { g.SetupDestContext(); }

    private:
        CritSectLock mLock;
    };

    // Width and height of the target in drawing units.
    int TargetWidth() const;
    int TargetHeight() const;
    // The colour images are drawn in: mColor when colorizing, else white.
    Color ImageColor() const { return mColorizeImages ? mColor : Color::White; }
    bool HasContextScale() const { return mScaleX != 1.0f || mScaleY != 1.0f; }
    // A translated destination scaled about the scale origin.
    TRect<int> ScaledDest(int x, int y, int w, int h) const;
    // Whole-pixel position of (x, y) after the translation.
    int TranslatedX(float x) const { return static_cast<int>(x + mTransX); }
    int TranslatedY(float y) const { return static_cast<int>(y + mTransY); }
    void StretchImage(Image* img, TRect<int> const& dest, TRect<int> const& src, bool mirror);

    std::vector<GraphicsState> mStateStack;
};

// Writes characters offset to offset + length - 1 of s with g's WriteString,
// cut so that none at or past maxChars is written; -1 when nothing is left.
int WriteWordWrappedHelper(Graphics* g, wchar_t const* s, int x, int y, int width, int justification, bool draw,
                           int offset, int length, int oldColor, int maxChars);

} // namespace Nuzo
