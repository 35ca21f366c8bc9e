#pragma once
// Rich text: the caller composes content once, top to bottom, as chunks -
// runs of text in one font and colour, and images with an optional caption.
// Chunks collect into the open line; closing a line (NewLine) aligns it
// across the widget's width with the alignment in force at that moment.
// Long text can be word-wrapped to the width. A finish step sizes the widget
// to the content's height or centres the content vertically. Drawing is a
// plain pass over the chunks at the control's opacity; animated images play
// from the widget's own tick counter.
//
// The compose font must be set before text is added or an empty line is
// closed. Fonts and images are not owned and must outlive the chunks.
// Word wrapping lives in FancyTextWrap.cpp.

#include <string>
#include <vector>

#include "NuzoAppFramework/geometry/Color.h"
#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class Font;

class FancyTextWidget : public InterfaceControl {
public:
    // -1 left, 0 centred, 1 right; any positive value acts as right, any
    // negative one as left.
    using Alignment = int;
    // 0 size the height to the content, 1 keep the size, 2 centre the
    // content vertically.
    using FinishOptions = int;

    struct Chunk {
        int mX = 0;  // 0 until the chunk's line is closed
        int mY = 0;
        int mWidth = 0;
        int mHeight = 0;
        Font* mFont = nullptr;
        Color mColor;
        std::wstring mText;  // the text, or an image's caption: the part the font can draw
        Image* mImage = nullptr;
        int mTextOffsetX = 0;
        int mTextOffsetY = 0;  // the text's baseline below mY
    };

    FancyTextWidget();
    ~FancyTextWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;

    // No chunks, and every composer field back to its first value.
    void Clear();
    void SetComposeAlignment(Alignment alignment) { mComposeAlignment = alignment; }
    void SetComposeColor(const Color& color) { mComposeColor = color; }
    void SetComposeFont(Font* font) { mComposeFont = font; }

    // One unwrapped text chunk on the open line; returns its index.
    int AddText(const std::wstring& text);
    // The text wrapped to the width, closing lines with NewLine(lineGap) as
    // it goes; the last piece stays on the open line. A caret is measured as
    // nothing, a doubled caret as one; a word wider than the widget stays
    // whole on its own line.
    void AddWrappedText(const std::wstring& text, int lineGap);
    // One image chunk standing on the open line's baseline; the caption's top
    // is at the offset. Returns its index.
    int AddImage(Image* image, const std::wstring& caption, const TPoint<int>& captionOffset);
    int AddImage(Image* image);
    // Closes the open line and moves the cursor below it plus the gap.
    void NewLine(int extraGap);
    // Moves the cursor down without closing the open line.
    void Advance(int pixels);
    // True when the content fits the widget's height. The open line is not
    // closed by it: its chunks keep (0, 0) and do not count.
    bool ComposeFinish(FinishOptions option);
    void ResetAnimTicker() { mAnimTicker = 0; }

    std::vector<Chunk> mChunks;
    unsigned int mLineStart = 0;
    Alignment mComposeAlignment = -1;
    Color mComposeColor = Color(0, 0, 0, 255);
    Font* mComposeFont = nullptr;
    int mTextHeight = 0;  // bottom of the last closed line
    int mCursorY = 0;     // top of the open line
    int mBaseline = 0;    // baseline of the open line
    int mLineWidth = 0;   // width of the open line's chunks
    int mAnimTicker = 0;  // frame clock of animated images

private:
    int AppendChunk(Chunk chunk, int standHeight);
};

}  // namespace Nuzo
