// Measuring and drawing with the active layers. Every layer contributes one
// glyph per character; the pen moves by the widest advance any layer gives
// the character. Drawing first queues every glyph into order buckets, then
// draws bucket by bucket, so that a whole layer can lie under another (all
// outlines under all fills) whatever the order of the characters.
#include <algorithm>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/fonts/FontRenderPool.h"
#include "NuzoAppFramework/graphics/FontRounding.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/fonts/TextDrawWatch.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"

namespace Nuzo {

namespace {

TextDrawWatch* gTextDrawWatch = nullptr;

// A text colour channel through the layer's multiplier and addend.
int LayerChannel(int text, int mult, int add) {
    const long long value = static_cast<long long>(text) * mult / 255 + add;
    return static_cast<int>(std::clamp<long long>(value, 0, 255));
}

Color LayerColor(const Color& text, const FontLayer& layer) {
    const Color& mult = layer.mColorMult;
    const Color& add = layer.mColorAdd;
    return Color(LayerChannel(text.mRed, mult.mRed, add.mRed), LayerChannel(text.mGreen, mult.mGreen, add.mGreen),
                 LayerChannel(text.mBlue, mult.mBlue, add.mBlue), LayerChannel(text.mAlpha, mult.mAlpha, add.mAlpha));
}

// The extra advance between a character and the next one drawn after it:
// the layer's spacing and, when the layer has the pair, its kerning.
long long KernedSpacing(const FontLayer& layer, wchar_t first, wchar_t second, double scale) {
    const KernPair* pair = layer.FindKern(first, second);
    if (pair == nullptr)
        return layer.mSpacing;
    if (scale == 1.0)
        return static_cast<long long>(layer.mSpacing) + pair->mOffset;
    return ClampToInt(layer.mSpacing + pair->mOffset * scale);
}

// One glyph of one layer placed at the pen.
struct GlyphPlacement {
    int x = 0;
    int y = 0;
    long long advance = 0; // the glyph's width plus spacing and kerning
};

GlyphPlacement PlaceGlyph(const FontLayer& layer, const CharData& record, double scale, long long pen, int baseline,
                          wchar_t c, wchar_t next) {
    const long long offsetX = static_cast<long long>(layer.mOffset.mX) + record.mOffset.mX;
    const long long rise = static_cast<long long>(layer.mAscent) - layer.mOffset.mY - record.mOffset.mY;
    GlyphPlacement glyph;
    if (scale == 1.0) {
        glyph.x = ClampToInt(pen + offsetX);
        glyph.y = ClampToInt(baseline - rise);
        glyph.advance = record.mWidth;
    } else {
        glyph.x = FloorToInt(static_cast<double>(pen) + offsetX * scale);
        glyph.y = FloorToInt(baseline - rise * scale);
        glyph.advance = ClampToInt(record.mWidth * scale);
    }
    if (next != 0)
        glyph.advance += KernedSpacing(layer, c, next, scale);
    return glyph;
}

// Draws the queued commands bucket by bucket, each in its own colour and draw mode.
void DrawQueuedGlyphs(Graphics* g) {
    for (RenderCommand* head : gRenderHead) {
        for (RenderCommand* command = head; command != nullptr; command = command->mNext) {
            const int drawMode = g->GetDrawMode();
            if (command->mDrawMode != -1)
                g->SetDrawMode(command->mDrawMode);
            g->SetColor(command->mColor);
            if (command->mImage != nullptr)
                g->DrawImage(command->mImage, command->mDestX, command->mDestY, command->mSrcRect);
            g->SetDrawMode(drawMode);
        }
    }
}

} // namespace

void SetTextDrawWatch(TextDrawWatch* watch) { gTextDrawWatch = watch; }

int ImageFont::CharWidthKern(wchar_t c, wchar_t previous) {
    Prepare();
    c = mFontData->MapChar(c);
    if (previous != 0)
        previous = mFontData->MapChar(previous);
    long long width = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayer& layer = *active.mLayer;
        const CharData* record = layer.FindChar(c);
        if (record == nullptr)
            continue;
        const double scale = LayerScale(layer);
        long long candidate = RoundFontMetric(record->mWidth * scale);
        if (previous != 0)
            candidate += KernedSpacing(layer, previous, c, scale);
        width = std::max(width, candidate);
    }
    return ClampToInt(width);
}

int ImageFont::CharWidth(wchar_t c) { return CharWidthKern(c, 0); }

int ImageFont::StringWidth(const std::wstring& text) {
    long long width = 0;
    wchar_t previous = 0;
    for (wchar_t c : text) {
        width += CharWidthKern(c, previous);
        previous = c;
    }
    return ClampToInt(width);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                           const TRect<int>& clip) {
    DrawStringEx(g, x, y, text, color, &clip, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                             const TRect<int>* /*clip: the context clips*/, std::vector<TRect<int>>* rects,
                             int* width) {
    // The graphics lock first, as during a frame: text drawn outside one (into
    // a render target, during a state change) must not take the two locks in
    // the other order, which could deadlock with a thread drawing text.
    CritSectLock graphicsLock(GraphicsCritSect);
    CritSectLock renderLock(gRenderCritSec);
    ClearRenderBuckets();
    if (rects != nullptr)
        rects->clear();
    if (!mFontData->mLoaded) {
        if (width != nullptr)
            *width = 0;
        return;
    }
    Prepare();
    const bool colorizeImages = g->GetColorizeImages();
    g->SetColorizeImages(true);

    int queued = 0;
    long long pen = x;
    // Once the pool is full the rest of the string is neither drawn nor
    // measured, and not walked either.
    for (size_t i = 0; i < text.size() && queued < kRenderCommandPoolSize; ++i) {
        const wchar_t c = mFontData->MapChar(text[i]);
        const wchar_t next = i + 1 < text.size() ? mFontData->MapChar(text[i + 1]) : 0;
        long long nextPen = pen;
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& layer = *active.mLayer;
            const CharData* record = layer.FindChar(c);
            if (record == nullptr)
                continue;
            if (queued == kRenderCommandPoolSize)
                break; // the pool is full
            const GlyphPlacement glyph = PlaceGlyph(layer, *record, LayerScale(layer), pen, y, c, next);
            RenderCommand& command = gRenderCommandPool[queued++];
            command.mImage = active.mImage;
            command.mDestX = glyph.x;
            command.mDestY = glyph.y;
            command.mSrcRect = record->mImageRect;
            command.mDrawMode = layer.mDrawMode;
            command.mAlphaCorrection = layer.mAlphaCorrection;
            command.mColor = LayerColor(color, layer);
            QueueRenderCommand(&command, static_cast<long long>(layer.mBaseOrder) + record->mOrder);
            if (rects != nullptr)
                rects->emplace_back(glyph.x, glyph.y, record->mImageRect.mWidth, record->mImageRect.mHeight);
            nextPen = std::max(nextPen, pen + glyph.advance);
        }
        pen = nextPen;
    }
    if (width != nullptr)
        *width = ClampToInt(pen - x);

    const Color contextColor = g->GetColor();
    if (gTextDrawWatch == nullptr || gTextDrawWatch->Drawing(text, color))
        DrawQueuedGlyphs(g);
    g->SetColor(contextColor);
    g->SetColorizeImages(colorizeImages);
}

} // namespace Nuzo
