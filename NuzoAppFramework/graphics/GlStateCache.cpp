/*
 * Compares each requested texture, blend function and filter with what was last set and calls GL
 * only for the differences. InitializeContext must run first, with a GL context current, because
 * SetupDraw trusts the cached values. Vertices already queued were meant for the old state, so the
 * batch is flushed before a change reaches GL.
 */
#include "NuzoAppFramework/graphics/GlStateCache.h"

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"

namespace Nuzo {

uint32_t glGLGlobalColor = 0xFFFFFFFF;
bool NoTextureBound = true;
unsigned CurrentTexture = 0;
int CurrentDrawingMode = DRAW_MODE_NORMAL;
bool gGLTextureEnabled = false;
bool gGLColorArrayEnabled = false;

namespace {

void BindTexture(unsigned texture) {
    FlushGraphics();
    Gl().BindTexture(GL_TEXTURE_2D, texture);
    CurrentTexture = texture;
}

void SetBlendFunction(int drawMode) {
    // Both modes take premultiplied source colours.
    if (drawMode == DRAW_MODE_ADDITIVE)
        Gl().BlendFunc(GL_ONE, GL_ONE);
    else
        Gl().BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    CurrentDrawingMode = drawMode;
}

} // namespace

void SetupDraw(Image* image, int drawMode, bool linear) {
    Image* filterOwner = nullptr;
    if (image != nullptr) {
        if (NoTextureBound || image->mTexture != CurrentTexture) {
            BindTexture(image->mTexture);
            NoTextureBound = false;
        }
        filterOwner = image->FilterOwner();
        // Null from here on means that the filter already matches and needs no GL call.
        if (linear == filterOwner->mLinearFilter)
            filterOwner = nullptr;
    } else if (!NoTextureBound) {
        BindTexture(0);
        NoTextureBound = true;
    }

    if (drawMode == CurrentDrawingMode && filterOwner == nullptr)
        return;
    FlushGraphics();

    if (filterOwner != nullptr) {
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        filterOwner->mLinearFilter = linear;
        image->mLinearFilter = linear;
    }
    if (drawMode != CurrentDrawingMode)
        SetBlendFunction(drawMode);
}

void InitializeContext() {
    GlCalls& gl = Gl();
    gl.EnableClientState(GL_VERTEX_ARRAY);
    gl.Enable(GL_BLEND);
    // GL keeps these addresses instead of copying the data, so the arrays must stay in place while
    // draws read them.
    gl.VertexPointer(2, GL_SHORT, sizeof(BatchVertex), &Vertices[0].x);
    gl.ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(uint32_t), VertexColors);
    gl.TexCoordPointer(2, GL_SHORT, sizeof(BatchVertex), &Vertices[0].u);

    // Texture coordinates are stored as u * 2048 - 32768.
    gl.MatrixMode(GL_TEXTURE);
    gl.LoadIdentity();
    // GL applies the last matrix call first, so the offset is added before scaling: u = 1 is
    // stored as -30720, becomes 2048, then 1.
    gl.Scalef(1.0f / 2048.0f, 1.0f / 2048.0f, 1.0f);
    gl.Translatef(32768.0f, 32768.0f, 0.0f);
    gl.MatrixMode(GL_MODELVIEW);

    SetBlendFunction(DRAW_MODE_NORMAL);
    // CurrentTexture may still hold an old name; this flag makes the next textured SetupDraw bind
    // regardless of it.
    NoTextureBound = true;
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.Disable(GL_TEXTURE_2D);
    gl.DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gGLTextureEnabled = false;
}

} // namespace Nuzo
