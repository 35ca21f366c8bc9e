#pragma once
// The renderer's cache of GL state, so that no GL call is made for state that
// is already set: texture binding and enable, colour array, current colour,
// blend function and, per texture, the filter (kept on the images). Guarded by
// GraphicsCritSect; these functions take no lock, their callers hold it.

#include <cstdint>

namespace Nuzo {

class Image;

// Draw modes; both take premultiplied source colours.
constexpr int DRAW_MODE_NORMAL = 0;
constexpr int DRAW_MODE_ADDITIVE = 1;

// The colour last set with glColor4ub; 0xFFFFFFFF also stands for the white
// set while the colour array was switched on.
extern uint32_t glGLGlobalColor;
// True: texture 0 is bound, or the binding must be re-established before the
// next textured draw.
extern bool NoTextureBound;
extern unsigned CurrentTexture;
extern int CurrentDrawingMode;
// GL_TEXTURE_2D and the texture-coordinate array are enabled.
extern bool gGLTextureEnabled;
extern bool gGLColorArrayEnabled;

// Binds the image's texture (or none), sets the blend function of the draw
// mode and the image's texture filter; flushes the batch first when any of
// them changes.
void SetupDraw(Image* image, int drawMode, bool linear);

// Sets the fixed GL state: arrays, blending, the texture matrix that decodes
// the fixed-point texture coordinates.
void InitializeContext();

} // namespace Nuzo
