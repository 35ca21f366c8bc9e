/*
 * Composes text and images into positioned chunks, then draws them. AddText and AddImage append to
 * the open line and track its width and baseline; NewLine gives those chunks their final
 * positions, and ComposeFinish fits the widget to the content or the content to the widget. A new
 * composition starts with Clear, which also drops font, colour and alignment, so these must be set
 * again after it.
 */
#include "source/interface/FancyTextWidget.h"

#include <algorithm>

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/fonts/FontRenderPool.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

// The font draws at most its command pool's glyphs of one string and walks
// the rest for nothing, so a chunk keeps only the characters that can be
// drawn: a long run drawn every frame costs no more than a screenful.
// Characters without a glyph take no command, hence the margin.
constexpr size_t kDrawnCharacters = size_t{4} * kRenderCommandPoolSize;

std::wstring DrawnPart(const std::wstring& text) {
    return text.size() > kDrawnCharacters ? text.substr(0, kDrawnCharacters) : text;
}

} // namespace

FancyTextWidget::FancyTextWidget() = default;

FancyTextWidget::~FancyTextWidget() = default;

void FancyTextWidget::Clear() {
    mChunks.clear();
    mLineStart = 0;
    mComposeAlignment = -1;
    mComposeColor = Color(0, 0, 0, 255);
    mComposeFont = nullptr;
    mTextHeight = 0;
    mCursorY = 0;
    mBaseline = 0;
    mLineWidth = 0;
    mAnimTicker = 0;
}

// The tallest chunk sets the line's baseline. With the cursor at 100, text of ascent 20 asks for
// 120 and an image 32 high for 132, so NewLine puts the text's top at 112 and the image's at 100.
int FancyTextWidget::AppendChunk(Chunk chunk, int standHeight) {
    chunk.mFont = mComposeFont;
    chunk.mColor = mComposeColor;
    mLineWidth += chunk.mWidth;
    mBaseline = std::max(mBaseline, mCursorY + standHeight);
    mChunks.push_back(std::move(chunk));
    return static_cast<int>(mChunks.size()) - 1;
}

int FancyTextWidget::AddText(const std::wstring& text) {
    Chunk chunk;
    // Measured on the whole text, not on the shortened part kept for drawing.
    chunk.mWidth = mComposeFont->StringWidth(text);
    chunk.mHeight = mComposeFont->GetHeight();
    chunk.mText = DrawnPart(text);
    chunk.mTextOffsetY = mComposeFont->GetAscent();
    return AppendChunk(std::move(chunk), mComposeFont->GetAscent());
}

int FancyTextWidget::AddImage(Image* image, const std::wstring& caption, const TPoint<int>& captionOffset) {
    Chunk chunk;
    chunk.mWidth = image->GetCelWidth();
    chunk.mHeight = image->GetCelHeight();
    chunk.mText = DrawnPart(caption);
    chunk.mImage = image;
    chunk.mTextOffsetX = captionOffset.mX;
    // Text is drawn from its baseline, so the ascent turns the caption's top into one. Without a
    // compose font the chunk has no font and Draw skips the caption.
    chunk.mTextOffsetY = captionOffset.mY + (mComposeFont != nullptr ? mComposeFont->GetAscent() : 0);
    // An image stands on the line's baseline.
    const int standHeight = chunk.mHeight;
    return AppendChunk(std::move(chunk), standHeight);
}

int FancyTextWidget::AddImage(Image* image) { return AddImage(image, std::wstring(), TPoint<int>(0, 0)); }

void FancyTextWidget::NewLine(int extraGap) {
    int x = 0;
    // In a widget 260 wide, a line of 100 starts at x = 80 when centred and at 160 when
    // right-aligned.
    if (mComposeAlignment == 0)
        x += (mWidth - mLineWidth) / 2;
    else if (mComposeAlignment > 0)
        x += mWidth - mLineWidth;
    int lineHeight = 0;
    for (size_t i = mLineStart; i < mChunks.size(); ++i) {
        Chunk& chunk = mChunks[i];
        const bool text = chunk.mImage == nullptr;
        const int ascent = text ? chunk.mFont->GetAscent() : chunk.mHeight;
        const int spacing = text ? chunk.mFont->GetLineSpacing() : chunk.mHeight;
        chunk.mX = x;
        chunk.mY = mBaseline - ascent;
        lineHeight = std::max(lineHeight, spacing);
        x += chunk.mWidth;
    }
    // An empty line takes its height from the compose font, which must be set by then.
    if (lineHeight == 0)
        lineHeight = mComposeFont->GetLineSpacing();
    mLineStart = static_cast<unsigned int>(mChunks.size());
    mCursorY += lineHeight + extraGap;
    // The maximum keeps the height already reached if a negative gap moves the cursor up.
    mTextHeight = std::max(mTextHeight, mCursorY);
    mLineWidth = 0;
}

// Chunks already on the open line follow only if a later chunk raises the baseline.
void FancyTextWidget::Advance(int pixels) {
    mCursorY += pixels;
    mTextHeight = std::max(mTextHeight, mCursorY);
}

bool FancyTextWidget::ComposeFinish(FinishOptions option) {
    if (option == 0) {
        Resize(mX, mY, mWidth, mTextHeight);
        return true;
    }
    if (option == 2) {
        // Content 60 high in a widget of 100 moves down by 20; content of 140 moves up by 20 and
        // sticks out at both ends, and the result is false. The shift is added to the positions,
        // so a second call would move them again.
        const int shift = (mHeight - mTextHeight) / 2;
        for (Chunk& chunk : mChunks)
            chunk.mY += shift;
    }
    return mTextHeight <= mHeight;
}

void FancyTextWidget::Update() {
    InterfaceControl::Update();
    ++mAnimTicker;
}

void FancyTextWidget::Draw(Graphics* g) {
    for (const Chunk& chunk : mChunks) {
        Color colour = chunk.mColor;
        colour.mAlpha = static_cast<int>(static_cast<float>(colour.mAlpha) * mAlpha);
        g->SetColor(colour);
        if (chunk.mImage != nullptr) {
            // Makes the chunk's colour and the widget's opacity apply to the image too; the
            // compose colour starts black, so set it before adding images.
            g->SetColorizeImages(true);
            if (chunk.mImage->mAnimInfo != nullptr)
                g->DrawImageAnim(chunk.mImage, chunk.mX, chunk.mY, mAnimTicker);
            else
                g->DrawImage(chunk.mImage, chunk.mX, chunk.mY);
        }
        if (chunk.mFont != nullptr) {
            g->SetFont(chunk.mFont);
            g->DrawString(chunk.mText, chunk.mX + chunk.mTextOffsetX, chunk.mY + chunk.mTextOffsetY);
        }
    }
}

}  // namespace Nuzo
