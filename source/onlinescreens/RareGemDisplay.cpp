// The rare gem box's common part: the gem's images, the layout of picture,
// names and text in both orientations, the drawing, and the button sounds.
#include "source/onlinescreens/RareGemDisplays.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/onlinescreens/ImageSize.h"

#include <algorithm>

namespace Nuzo {

namespace {

// The text area is reserved as five lines whatever the description's real length, so the centring
// does not depend on the text.
constexpr int kTextLines = 5;
constexpr int kVevarezTextDrop = 10;
constexpr int kSwirlOverlap = 5;
constexpr double kLandscapeTextShare = 0.4;

// The second title is set for the Vevarez Iriri alone, whose name is drawn from two images.
struct GemImages {
    Image* title;
    Image* title2;
    Image* offer;
};

GemImages ImagesOf(int type) {
    switch (type) {
    case RaregemDisplay::kDarozidir: return {IMAGE_TITLE_DAROZIDIR, nullptr, IMAGE_DAROZIDIR_OFFER_SCREEN};
    case RaregemDisplay::kDozaZiz: return {IMAGE_TITLE_DOZAZIZ, nullptr, IMAGE_DOZAZIZ_OFFER_SCREEN};
    case RaregemDisplay::kVevarezIriri: return {IMAGE_TITLE_VEVAREZ_1, IMAGE_TITLE_VEVAREZ_2, IMAGE_IRIRI_OFFER_SCREEN};
    // Any other type gives nulls, which DrawGem tests for, so the box is drawn without picture or
    // names.
    default: return {nullptr, nullptr, nullptr};
    }
}

int TinyHeight() { return FONT_TINY_TEXT != nullptr ? FONT_TINY_TEXT->GetHeight() : 0; }

void DrawCentredOn(Graphics* g, Image* image, int centreX, int y) {
    if (image != nullptr) g->DrawImage(image, centreX - (image->GetWidth() >> 1), y);
}

} // namespace

RaregemDisplay::RaregemDisplay(ZorORAre* app)
    : SlicedDialog(IMAGE_GENERIC_DIALOG_CORNER_BLUE, IMAGE_GENERIC_DIALOG_TOP_BLUE, IMAGE_GENERIC_DIALOG_SIDE_BLUE,
                   IMAGE_GENERIC_DIALOG_FILL_BLUE),
      mApp(app), mTitleImage(IMAGE_TITLE_RARE_GEM) {
    mText = new FancyTextWidget();
    mText->mTouchable = false;
    AddWidget(mText);
}

RaregemDisplay::~RaregemDisplay() { RemoveAllWidgets(true, true); }

// ---------------------------------------------------------------------------
// Input

bool RaregemDisplay::InputAccepted(bool shown) {
    // Returns its argument unchanged; the refusal is merely logged, so callers must act on the
    // result.
    if (!shown) QokLogger::Log(__LINE__, "ButtonDepress", "Input Not being accepted");
    return shown;
}

void RaregemDisplay::ButtonPress(int, int) { mApp->PlaySample(SOUND_CLICK); }

void RaregemDisplay::ButtonDepress(int) { AcceptsInput(); }

void RaregemDisplay::DialogButtonPress(int, int) { mApp->PlaySample(SOUND_CLICK); }

void RaregemDisplay::DialogButtonDepress(int dialog, int) { ForgetNetworkSheet(dialog); }

// Overrides of DialogButtonDepress have to call this themselves, or the owner would go on
// believing that its network sheet is open. Other sheets and a null owner are ignored.
void RaregemDisplay::ForgetNetworkSheet(int dialog) {
    if (dialog == kSheetRareGemNetwork && mSheetOwner != nullptr) mSheetOwner->NetworkSheetClosed();
}

// ---------------------------------------------------------------------------
// Layout

void RaregemDisplay::StackAbove(Widget* widget) {
    const int w = widget->mWidth, h = widget->mHeight;
    // Steps up by 85% of the height plus 4, while the stack height grows by the full height plus
    // 4. With mButtonTop = 461 and a height of 100, the widget goes to y = 372 and reaches down to
    // 472; a second one like it goes to 283. The stack height is then 208.
    const int y = mButtonTop - static_cast<int>(0.85 * h) - 4;
    mButtonTop = y;
    mButtonStackHeight += h + 4;
    widget->Move(mButtonColumnX + (mButtonColumnWidth >> 1) - (w >> 1), y);
}

// Reads the stack height, margin, column factor and description that the derived box has just set,
// so it must run last in their set-up.
void RaregemDisplay::SetupForState(int state, int visible, int landscape) {
    InterfaceControl::SetupForState(state, visible, landscape);
    mGemTitleY = mOfferY = 0;
    const GemImages images = ImagesOf(mGemType);
    mGemTitleImage = images.title;
    mGemTitleImage2 = images.title2;
    mOfferImage = images.offer;
    mGemTitleHeight = HeightOf(mGemTitleImage);
    mGemTitleWidth = WidthOf(mGemTitleImage);
    const int W = mWidth, H = mHeight;
    const int textHeight = kTextLines * TinyHeight();
    const int offerHeight = HeightOf(mOfferImage);
    const int heading = HeightOf(mTitleImage) + mTopMargin;
    TRect<int> text;
    FancyTextWidget::Alignment alignment = 0;
    if (landscape == 0) {
        // Picture, names and text centred together between heading and buttons.
        if (mGemTitleImage2 != nullptr) mGemTitleWidth += WidthOf(mGemTitleImage2);
        // With H = 480, a heading of 60 and a stack of 150, 270 is free. Picture 120, names 30 and
        // text 60 make 210, so the picture starts at 60 + 135 - 105 = 90 and the names at 210.
        mOfferY = heading + ((H - heading - mButtonStackHeight) >> 1) -
                  ((offerHeight + mGemTitleHeight + textHeight) >> 1);
        mGemTitleY = mOfferY + offerHeight;
        text.mWidth = static_cast<int>(0.8 * W);
        text.mX = (W >> 1) - (text.mWidth >> 1);
        // DrawGem moves the Vevarez names down by the same drop, so the text has to follow or they
        // would come closer together.
        text.mY = mGemTitleY + static_cast<int>(1.1 * mGemTitleHeight) + (mGemType == kVevarezIriri ? kVevarezTextDrop : 0);
    } else {
        // Picture and names in the left column, the text in the right one.
        if (mGemTitleImage2 != nullptr) {
            // In landscape the two names stand one below the other, so heights add up and the
            // wider one sets the width; in portrait the widths add up instead.
            mGemTitleHeight += HeightOf(mGemTitleImage2);
            mGemTitleWidth = std::max(mGemTitleWidth, WidthOf(mGemTitleImage2));
        }
        mOfferY = (H >> 1) - ((offerHeight + mGemTitleHeight) >> 1);
        mGemTitleY = mOfferY + offerHeight;
        // The column is centred at three quarters of the width. It is as wide
        // as a button, or two fifths of the box when that is wider: five
        // lines of this font hold a description only at that width.
        const int columnWidth = std::max(WidthOf(IMAGE_RG_BTN_GREEN), static_cast<int>(kLandscapeTextShare * W));
        text.mWidth = columnWidth;
        // The three-quarter centre holds for a factor of 0.5: with W = 480 it is 480 - 120 = 360,
        // and a column of 192 starts at 264. A larger factor moves the column left.
        text.mX = static_cast<int>(W - 0.5 * W * mTextColumnFactor) - (columnWidth >> 1);
        text.mY = heading + ((H - mButtonStackHeight - mTopMargin - HeightOf(mTitleImage)) >> 1) - (textHeight >> 1);
        alignment = -1;
    }
    text.mHeight = textHeight;
    // Only the three rare gems have a description to show.
    if (IsRareGem(mGemType)) ComposeText(mText, text, alignment, mDescription);
    else mText->Clear();
}

void RaregemDisplay::ComposeText(FancyTextWidget* text, const TRect<int>& rect, int alignment,
                                 const std::wstring& content) {
    // Clearing first lets a repeated set-up replace the old text. The rectangle and font come
    // before the text because the wrapping depends on both.
    text->Clear();
    text->Resize(rect);
    text->SetComposeAlignment(alignment);
    text->SetComposeFont(FONT_TINY_TEXT);
    text->SetComposeColor(Color(255, 255, 255));
    text->AddWrappedText(content, 0);
    text->NewLine(0);
    text->ComposeFinish(1);
}

// ---------------------------------------------------------------------------
// Drawing

void RaregemDisplay::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, 255));
    SlicedDialog::Draw(g);
    g->SetColor(Color(255, 255, 255));
    DrawHeading(g);
    DrawGem(g);
    g->SetColorizeImages(false);
}

void RaregemDisplay::DrawHeading(Graphics* g) {
    if (mTitleImage == nullptr) return;
    const int W = mWidth;
    const int headingWidth = mTitleImage->GetWidth();
    // With W = 480 and a heading 200 wide, the heading starts at 140. A swirl 60 wide then goes to
    // 85 on the left, ending 5 inside the heading, and to 336 on the right.
    const int titleX = (W >> 1) - (headingWidth >> 1);
    g->DrawImage(mTitleImage, titleX, mTopMargin + mTitleOffset);
    Image* swirl = IMAGE_RARE_GEM_TITLE_SWIRL;
    if (swirl == nullptr) return;
    // The two swirls frame the heading, each overlapping it a little.
    g->DrawImage(swirl, titleX - swirl->GetWidth() + kSwirlOverlap, mTopMargin);
    g->DrawImageMirror(swirl, titleX + headingWidth - kSwirlOverlap + 1, mTopMargin, true);
}

void RaregemDisplay::DrawGem(Graphics* g) {
    const int W = mWidth;
    const int drop = mGemType == kVevarezIriri ? kVevarezTextDrop : 0;
    // Orientation comes from the app's size here but from an argument in SetupForState. The two
    // must agree, since the stored positions and title sizes are computed differently for each
    // layout.
    const bool landscape = mApp->mWidth > mApp->mHeight;
    if (landscape) {
        // Kept for the run from the first landscape box drawn.
        static const int iGemCenterX = static_cast<int>(0.25 * W + 12);
        if (Image* offer = mOfferImage) {
            const int w = offer->GetWidth(), h = offer->GetHeight();
            // The Vevarez picture is squeezed to 80% of its width at full height; starting 0.4 of
            // the width left of the centre keeps it centred.
            if (mGemType == kVevarezIriri)
                g->DrawImage(offer, static_cast<int>(iGemCenterX - 0.4 * w), mOfferY, static_cast<int>(0.8 * w), h);
            else
                DrawCentredOn(g, offer, iGemCenterX, mOfferY);
        }
        DrawCentredOn(g, mGemTitleImage, iGemCenterX, mGemTitleY + drop);
        // Uses the first name's own height, because mGemTitleHeight already includes both names in
        // landscape.
        DrawCentredOn(g, mGemTitleImage2, iGemCenterX, mGemTitleY + HeightOf(mGemTitleImage) + drop);
        return;
    }
    if (Image* offer = mOfferImage) {
        // The smaller picture keeps its centre and bottom edge: at 200 by 100 it is drawn 180 by
        // 90, starting 90 left of the centre and 10 lower, so it still meets the names below.
        const int w = offer->GetWidth(), h = offer->GetHeight();
        // The harvest box (no heading offset) shows the Doz'a Ziz a little smaller.
        if (mGemType == kDozaZiz && mTitleOffset == 0)
            g->DrawImage(offer, static_cast<int>(W / 2 - 0.45 * w), static_cast<int>(mOfferY + 0.1 * h),
                         static_cast<int>(0.9 * w), static_cast<int>(0.9 * h));
        else
            g->DrawImage(offer, (W >> 1) - (w >> 1), mOfferY);
    }
    // The width covers both names in portrait, so the pair is centred as one. With W = 320 and
    // names 100 and 80 wide, the first starts at 70 and the second at 170.
    const int namesX = (W >> 1) - (mGemTitleWidth >> 1);
    if (mGemTitleImage != nullptr) g->DrawImage(mGemTitleImage, namesX, mGemTitleY + drop);
    if (mGemTitleImage2 != nullptr) g->DrawImage(mGemTitleImage2, WidthOf(mGemTitleImage) + namesX, mGemTitleY + drop);
}

} // namespace Nuzo
