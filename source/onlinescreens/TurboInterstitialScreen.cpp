/*
 * Provides the shared layout and fades for full-screen messages, which derived screens fill with
 * their own text and buttons. A derived screen calls BeginMessage, composes into mMessageBox and
 * finishes it, places its buttons, and then calls LayoutMessageBox, which needs the box's final
 * height. The two transition helpers start the fades and leave the transaction timer to the
 * caller.
 */
#include "source/onlinescreens/TurboInterstitialScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/ImageWidget.h"
#include "source/onlinescreens/ImageSize.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr float kBackgroundInSeconds = 0.5f;
constexpr float kBoxInSeconds = 0.9f;
constexpr float kOutSeconds = 0.5f;

} // namespace

TurboInterstitialScreen::TurboInterstitialScreen(ZorORAre* app) : InterfaceWidget(app), mGame(app) {
    mBackground = new ImageWidget(IMAGE_ALERT_BG, ImageWidget::GEOMETRY_BOX);
    mBackground->mTouchable = false;
    AddWidget(mBackground);
    mMessageBox = new FancyTextWidget();
    mMessageBox->mTouchable = false;
    AddWidget(mMessageBox);
}

TurboInterstitialScreen::~TurboInterstitialScreen() { RemoveAllWidgets(true, true); }

void TurboInterstitialScreen::BeginMessage(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    mMessageBox->Resize(0, 0, mWidth, mHeight);
    mMessageBox->Clear();
    mMessageBox->SetComposeAlignment(0);
    mMessageBox->SetComposeColor(Color::White);
}

// Works out the background from the box plus its insets, then widens it evenly if the alert image
// is larger. With a 320 wide screen, side insets of 10 and a 360 wide image, x starts at -10 and
// width at 340; width2 becomes 360 and x moves to -20, so it stays centred.
void TurboInterstitialScreen::LayoutMessageBox(TRect<int>& rect) {
    const int h = mMessageBox->mHeight;
    const int y = (rect.mY - h) / 2;
    mMessageBox->Move((mWidth - mMessageBox->mWidth) / 2, y);
    const Insets& in = DIALOGBOX_CONTENT_INSETS;
    int x = -in.mLeft;
    int top = y - in.mTop;
    const int width = in.mLeft + mWidth + in.mRight;
    const int height = in.mTop + h + in.mBottom;
    const int width2 = std::max(WidthOf(IMAGE_ALERT_BG), width);
    const int height2 = std::max(HeightOf(IMAGE_ALERT_BG), height);
    x += (width - width2) / 2;
    top += (height - height2) / 2;
    mBackground->Resize(x, top, width2, height2);
}

// Returns the longer of the two fades, so a timer set from it covers both.
float TurboInterstitialScreen::TransitionInMessageBox() {
    mBackground->FadeIn(0.0f, kBackgroundInSeconds);
    mMessageBox->FadeIn(0.0f, kBoxInSeconds);
    return kBoxInSeconds;
}

float TurboInterstitialScreen::TransitionOutMessageBox() {
    mBackground->FadeOut(0.0f, kOutSeconds);
    mMessageBox->FadeOut(0.0f, kOutSeconds);
    return kOutSeconds;
}

} // namespace Nuzo
