#pragma once
// Draws the text field over the presented picture while it is in the view:
// its background, its border when it has one, its text in the text colour
// and a caret after the text, all turned with the field about its centre.
// Runs in the presenting context, whose GL state it may change freely, with
// the view's points (as the window shows them) as its drawing space.

#include <GLES/gl.h>

#include "platform/sdl/SdlTextField.h"
#include "platform/sdl/TextRasterizer.h"

namespace Nuzo {

class SdlTextOverlay {
public:
    explicit SdlTextOverlay(const SdlTextField& field) : mField(field) {}
    ~SdlTextOverlay();
    SdlTextOverlay(const SdlTextOverlay&) = delete;
    SdlTextOverlay& operator=(const SdlTextOverlay&) = delete;

    // scale: window pixels per point, for the text's sharpness.
    void Draw(float scale);

private:
    void FillRect(float x, float y, float width, float height, const FieldColor& color);
    void DrawText(float x, float y, float height, float scale);

    const SdlTextField& mField;
    TextRasterizer mRasterizer;
    GLuint mTexture = 0;
};

} // namespace Nuzo
