#include "NuzoAppFramework/graphics/VertexBatch.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"

namespace Nuzo {

BatchVertex Vertices[kMaxBatchVertices];
uint32_t VertexColors[kMaxBatchVertices];
int VertexCount = 0;
int ColorsCount = 0;
uint32_t GlobalColor = 0xFFFFFFFF;
int CurrentPrimitive = -1;

namespace {

// Truncates to an integer and keeps the low 16 bits, so values outside the
// 16-bit range wrap as GL would see them. The clamp only keeps the float to
// int conversion defined for absurd values; it is written so that NaN (from
// an image without a texture picture) lands on the low end too.
int16_t ToFixed16(float value) {
    const float clamped = value > 2147483520.0f ? 2147483520.0f : (value >= -2147483648.0f ? value : -2147483648.0f);
    return static_cast<int16_t>(static_cast<int32_t>(clamped));
}

void AddColor(unsigned colour) {
    if (ColorsCount > 0) {
        VertexColors[ColorsCount++] = colour;
    } else if (colour == GlobalColor) {
        // The batch stays single-coloured.
    } else if (VertexCount == 0) {
        GlobalColor = colour;
    } else {
        // A second colour arrives: every vertex so far had GlobalColor.
        std::fill(VertexColors, VertexColors + VertexCount, GlobalColor);
        VertexColors[VertexCount] = colour;
        ColorsCount = VertexCount + 1;
    }
}

void SyncTexturing() {
    if (NoTextureBound && gGLTextureEnabled) {
        Gl().Disable(GL_TEXTURE_2D);
        Gl().DisableClientState(GL_TEXTURE_COORD_ARRAY);
        gGLTextureEnabled = false;
    } else if (!NoTextureBound && !gGLTextureEnabled) {
        Gl().Enable(GL_TEXTURE_2D);
        Gl().EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gGLTextureEnabled = true;
    }
}

void SetGlColor(uint32_t colour) {
    Gl().Color4ub(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24);
    glGLGlobalColor = colour;
}

void SyncColorSource() {
    if (ColorsCount == 0) {
        if (gGLColorArrayEnabled) {
            Gl().DisableClientState(GL_COLOR_ARRAY);
            gGLColorArrayEnabled = false;
        }
        if (GlobalColor != glGLGlobalColor) {
            SetGlColor(GlobalColor);
        }
    } else if (!gGLColorArrayEnabled) {
        Gl().EnableClientState(GL_COLOR_ARRAY);
        gGLColorArrayEnabled = true;
        if (glGLGlobalColor != 0xFFFFFFFF) {
            SetGlColor(0xFFFFFFFF);
        }
    }
}

} // namespace

void AddVertex(float x, float y, unsigned colour, float u, float v) {
    AddColor(colour);
    BatchVertex& vertex = Vertices[VertexCount];
    vertex.x = ToFixed16(x * 16.0f);
    vertex.y = ToFixed16(y * 16.0f);
    if (!NoTextureBound) {
        vertex.u = ToFixed16(u * 2048.0f - 32768.0f);
        vertex.v = ToFixed16(v * 2048.0f - 32768.0f);
    }
    ++VertexCount;
}

void BeginPrimitive(int count, unsigned primitive) {
    if (static_cast<int>(primitive) == CurrentPrimitive && VertexCount + count <= kMaxBatchVertices) {
        return;
    }
    FlushGraphics();
    CurrentPrimitive = static_cast<int>(primitive);
}

void FlushGraphics() {
    if (VertexCount > 0) {
        SyncTexturing();
        SyncColorSource();
        Gl().DrawArrays(static_cast<GLenum>(CurrentPrimitive), 0, VertexCount);
        VertexCount = 0;
        ColorsCount = 0;
    }
    CurrentPrimitive = -1;
}

void LandQueuedDrawing() {
    FlushGraphics();
    Gl().Finish();
}

} // namespace Nuzo
