/*
 * Draws the text field with fixed-function OpenGL, back to front: border, background, text, caret.
 * Draw moves the modelview matrix to the field's centre, so everything after it works in unrotated
 * points around that origin. The rasterizer's coverage bitmap is in pixels, and scale, the pixels
 * per point, converts between the two. One texture is created at the first text drawn, refilled at
 * each later one and deleted in the destructor, so both need the GL context current.
 */
#include "platform/sdl/SdlTextOverlay.h"

#include <algorithm>
#include <numbers>

namespace Nuzo {

namespace {
constexpr float kTextInset = 4.0f; // points between the field's edge and its text
constexpr float kCaretWidth = 2.0f;

// The smallest power of two that is not below the value: 100 gives 128, and 0 or 1 gives 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

void DrawQuad(float x, float y, float width, float height, const GLfloat* texCoords) {
    // Triangle strip order: top left, top right, bottom left, bottom right. Texture coordinates
    // must follow the same order.
    const GLfloat corners[] = {x, y, x + width, y, x, y + height, x + width, y + height};
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
} // namespace

SdlTextOverlay::~SdlTextOverlay() {
    if (mTexture) glDeleteTextures(1, &mTexture);
}

void SdlTextOverlay::Draw(float scale) {
    if (!mField.InView()) return;
    // Field space: points, origin at the field's centre, turned with it.
    glMatrixMode(GL_MODELVIEW);
    // X and Y give the unrotated top left corner, so half the size is added to reach the centre,
    // which the rotation must turn about.
    glTranslatef(mField.X() + mField.Width() / 2.0f, mField.Y() + mField.Height() / 2.0f, 0.0f);
    glRotatef(mField.Rotation() * 180.0f / std::numbers::pi_v<float>, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float left = -mField.Width() / 2.0f, top = -mField.Height() / 2.0f;
    // The border is a rectangle one point larger on each side, drawn first so that the background
    // covers all but its rim.
    if (mField.BorderStyle() != 0) FillRect(left - 1.0f, top - 1.0f, mField.Width() + 2.0f, mField.Height() + 2.0f,
                                            FieldColor{0.3f, 0.3f, 0.3f, 1.0f});
    FillRect(left, top, mField.Width(), mField.Height(), mField.BackgroundColor());
    DrawText(left + kTextInset, top, mField.Height(), scale);
    glDisable(GL_BLEND);
}

void SdlTextOverlay::FillRect(float x, float y, float width, float height, const FieldColor& color) {
    glColor4f(color.red, color.green, color.blue, color.alpha);
    DrawQuad(x, y, width, height, nullptr);
}

void SdlTextOverlay::DrawText(float x, float y, float height, float scale) {
    // Room is kept for both insets and the caret: a field 200 points wide leaves 200 - 8 - 2 = 190
    // for text.
    const float available = std::max(0.0f, mField.Width() - 2.0f * kTextInset - kCaretWidth);
    const float fontSize = std::min(mField.FontSize(), height);
    TextBitmap text = mRasterizer.Render(mField.Text(), static_cast<int>(fontSize * scale));
    float shownWidth = 0.0f;
    if (!text.coverage.empty()) {
        const int textureWidth = NextPowerOfTwo(text.width), textureHeight = NextPowerOfTwo(text.height);
        std::vector<std::uint8_t> padded(static_cast<size_t>(textureWidth) * textureHeight, 0);
        // Texture rows can be wider than bitmap rows, so each is copied by itself: at width 100,
        // row 2 moves from offset 200 to 256. The rest stays zero, which is transparent.
        for (int row = 0; row < text.height; ++row)
            std::copy_n(text.coverage.begin() + row * text.width, text.width, padded.begin() + row * textureWidth);
        if (!mTexture) glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Texels are one byte and rows are tightly packed; the default alignment of 4 would
        // misread textures 1 or 2 texels wide.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, textureWidth, textureHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     padded.data());
        // A text longer than the field shows its end, as a field being typed
        // into does.
        const float fullWidth = static_cast<float>(text.width) / scale;
        shownWidth = std::min(fullWidth, available);
        // Skips the pixels that do not fit. At scale 2, a bitmap 500 wide is 250 points; with 190
        // available, u0 is 60 * 2 / 512, about 0.23, and u1 is 500 / 512.
        const float u0 = (fullWidth - shownWidth) * scale / textureWidth;
        const float u1 = static_cast<float>(text.width) / textureWidth;
        const float v1 = static_cast<float>(text.height) / textureHeight;
        const GLfloat texCoords[] = {u0, 0, u1, 0, u0, v1, u1, v1};
        const float textHeight = static_cast<float>(text.height) / scale;
        FieldColor color = mField.TextColor();
        glColor4f(color.red, color.green, color.blue, color.alpha);
        glEnable(GL_TEXTURE_2D);
        DrawQuad(x, y + (height - textHeight) / 2.0f, shownWidth, textHeight, texCoords);
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The caret follows the last shown character, or stands at the inset when the text is empty,
    // since shownWidth is then 0.
    if (mField.IsFirstResponder())
        FillRect(x + shownWidth, y + height * 0.15f, kCaretWidth, height * 0.7f, mField.TextColor());
}

} // namespace Nuzo
