/*
 * Announces a new rank in a sliding box and passes on to the leaderboard routing when the button
 * is released. SetupForState must size the box first, because the control's constructor gives it
 * no size and Draw places everything from its width and height. TransitionInToState then calls the
 * control's SlideIn, which reads the rank that Draw shows. The heading is a child widget with its
 * own motion, so it is slid and faded along with the box.
 */
#include "source/onlinescreens/TurboLevelUpScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/RankTitles.h"
#include "source/onlinescreens/ImageSize.h"

namespace Nuzo {

namespace {

constexpr int kBoxWidth = 320;
constexpr int kBoxHeight = 330;
constexpr float kRotStep = 0.005f;
constexpr float kSlideSeconds = 0.5f;
const Color kHeadingColor(255, 246, 169);

} // namespace

float TurboLevelUpControl::fRot = 0.0f;

// The heading's text never changes, so it is composed once here; its area is two lines high, or 0
// when the font is absent.
TurboLevelUpControl::TurboLevelUpControl(ZorORAre* app)
    : SlicedDialog(IMAGE_GENERIC_DIALOG_CORNER_RED, IMAGE_GENERIC_DIALOG_TOP_RED, IMAGE_GENERIC_DIALOG_SIDE_RED,
                   IMAGE_GENERIC_DIALOG_FILL_RED),
      mApp(app) {
    Font* font = FONT_LEVEL_XP;
    mHeading = new FancyTextWidget();
    mHeading->mTouchable = false;
    mHeading->Resize(10, 40, 294, font != nullptr ? 2 * font->GetLineSpacing() : 0);
    mHeading->Clear();
    mHeading->SetComposeFont(font);
    mHeading->SetComposeAlignment(0);
    mHeading->SetComposeColor(kHeadingColor);
    mHeading->AddWrappedText(L"New Rank Achieved!", 0);
    mHeading->NewLine(0);
    mHeading->ComposeFinish(1);
    AddWidget(mHeading);
}

TurboLevelUpControl::~TurboLevelUpControl() { RemoveAllWidgets(true, true); }

// Reads the rank at each showing, since the control is built long before the rank is known. The
// service's value is one below the number shown, so 4 gives "5". The width is measured here once
// to spare Draw the work.
void TurboLevelUpControl::SlideIn(WidgetTransitionSubType direction, float delay, float end) {
    mNewRank = mApp->mFacebookInterface->GetLocalUserRank() + 1;
    mRankText = std::to_wstring(mNewRank);
    mRankTextWidth = FONT_LEVEL_XP != nullptr ? FONT_LEVEL_XP->StringWidth(mRankText) : 0;
    // The qualified name is needed: this method has the same signature and hides the base one, so
    // a plain call would recurse without end.
    InterfaceMotion::SlideIn(direction, delay, end);
    mHeading->SlideIn(direction, delay, end);
}

void TurboLevelUpControl::Draw(Graphics* g) {
    const int w = mWidth, h = mHeight, cy = h / 2;
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    SlicedDialog::Draw(g);
    fRot += kRotStep;
    if (Image* sunburst = IMAGE_SUNBURST)
        g->DrawImageRotated(sunburst, w / 2 - sunburst->GetWidth() / 2, cy - sunburst->GetHeight() / 2, fRot, nullptr);
    // RankBadge takes the shown number, already raised by one; when it returns null the number is
    // drawn over the sunburst alone.
    if (Image* badge = RankBadge(mNewRank)) g->DrawImage(badge, w / 2 - badge->GetWidth() / 2, cy - badge->GetHeight() / 2);
    g->SetColorizeImages(false);
    if (Font* xp = FONT_LEVEL_XP) {
        g->SetFont(xp);
        g->SetColor(Color(255, 255, 255, alpha));
        g->DrawString(mRankText, w / 2 - mRankTextWidth / 2, cy - xp->GetAscent() / 4);
    }
    if (Font* text = FONT_TEXT) {
        g->SetFont(text);
        g->SetColor(Color(255, 255, 255, alpha));
        // Places the hint up from the lower edge by two ascents and 35 more: with an ascent of 16
        // and a height of 330 it starts at 263. The wrap width is 320 - 46 = 274.
        g->DrawStringWordWrapped(L"Tap your name on the leaderboard to check your rank and stats", 18,
                                 h - 2 * text->GetAscent() - 35, w - 46, text->GetLineSpacing(), 0, nullptr);
    }
}

TurboLevelUpScreen::TurboLevelUpScreen(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    mControl = new TurboLevelUpControl(app);
    AddWidget(mControl);
    Image* next = IMAGE_NEXT_BUTTON;
    mNextButton = new PodSpecialButton(kNextButtonId, 0, 0, next, nullptr, nullptr, this, false, nullptr, true);
    mNextButton->Resize(0, 0, WidthOf(next), HeightOf(next));
    AddWidget(mNextButton);
}

TurboLevelUpScreen::~TurboLevelUpScreen() { RemoveAllWidgets(true, true); }

// In portrait the box is centred, as 160 and 165 are half its width and height. In landscape it
// sits 30 further left, which leaves room for the button: on a screen 480 wide it covers 50 to
// 370.
void TurboLevelUpScreen::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    const int W = mGame->mWidth, H = mGame->mHeight;
    Resize(0, 0, W, H);
    const int buttonW = mNextButton->mWidth, buttonH = mNextButton->mHeight;
    if (landscape == 0) {
        mControl->Resize(W / 2 - 160, H / 2 - 165, kBoxWidth, kBoxHeight);
        mNextButton->Move(W - buttonW - 8, H - buttonH - 8);
    } else {
        mControl->Resize(W / 2 - 190, H / 2 - 165, kBoxWidth, kBoxHeight);
        // Uses the box's new position, so the Resize above must come first. The button's lower
        // edge ends 8 above the box's, not the screen's.
        mNextButton->Move(W - buttonW - 8, mControl->mY + mControl->mHeight - buttonH - 8);
    }
}

void TurboLevelUpScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    mControl->SlideIn(TRANSITION_SUBTYPE_TOP, 0.0f, kSlideSeconds);
    mNextButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, kSlideSeconds);
    BeginTransactionTimer(kSlideSeconds);
}

void TurboLevelUpScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mControl->FadeOut(0.0f, kSlideSeconds);
    // The control pairs its heading with the box only in SlideIn, so the fade has to name the
    // heading itself.
    mControl->mHeading->FadeOut(0.0f, kSlideSeconds);
    mNextButton->FadeOut(0.0f, kSlideSeconds);
    BeginTransactionTimer(kSlideSeconds);
}

void TurboLevelUpScreen::ButtonDepress(int id) {
    if (id == kNextButtonId) mGame->GotoLeaderboardOverGame();
}

} // namespace Nuzo
