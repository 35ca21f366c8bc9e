/*
 * Lays out a message box and animates it with a timeline that drives plain fields (dimmer alpha,
 * box alpha, box scale), which Draw reads. Present lays out, joins the modal layer and starts the
 * opening; a button release reaches Dismiss through the base's ButtonDepress and starts the
 * closing. Both end in a timeline event, so Update must keep running for the alert to accept
 * touches or to report its result. Heading, body and buttons belong before Present, since Layout
 * is what places them.
 */
#include "source/interface/Alert.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/interface/DialogHost.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"

namespace Nuzo {

namespace {

// The 20s repeat the left and right of ALERT_INSETS and must change with them: 300 - 20 - 20
// leaves 260 for text and buttons, and a row ends at x = 280.
constexpr int kContentWidth = Alert::kBoxWidth - 20 - 20;
constexpr int kRowEnd = Alert::kBoxWidth - 20;
constexpr int kAnimationTicks = 25;
constexpr int kBoxFadeTicks = 17;
constexpr int kAlertPriority = 1;

}  // namespace

Alert::Alert(int dialogId, DialogListener* listener, DialogHost* app)
    : Dialogoid(dialogId, listener, app), mBackground(IMAGE_ALERT_BG), mText(new FancyTextWidget()) {
    mPriority = kAlertPriority;
    AddWidget(mText);
}

// The children, text and buttons among them, go with the dialog.
Alert::~Alert() = default;

// mButtons keeps the order for layout and fades; ownership lies with the widget tree through
// AddWidget.
void Alert::AddButton(int id, int cel, const std::wstring& label, float widthFactor) {
    PodButton* button = CreateButton(id, cel, label, false);
    button->SetLayoutWidthFactor(widthFactor);
    mButtons.push_back(button);
    AddWidget(button);
}

void Alert::AddButton(int id, int cel, const std::wstring& label) { AddButton(id, cel, label, 1.0f); }

void Alert::SetupForState(int state, int visible, int param) {
    Dialogoid::SetupForState(state, visible, param);
    Layout();
}

// Works in box coordinates. Two buttons 130 wide go from x = 20 to 150 to 280, which reaches
// kRowEnd and closes the row; a single one stops at 150 and adds no height.
int Alert::LayoutButtons(int y) {
    int x = ALERT_INSETS.mLeft;
    for (PodButton* button : mButtons) {
        const int width = button->GetLayoutWidth(kContentWidth);
        const int height = button->mHeight;
        button->Resize(x, y, width, height);
        x += width;
        // A row counts in the height only once it is full.
        if (x >= kRowEnd) {
            x = ALERT_INSETS.mLeft;
            y += height;
        }
    }
    return y;
}

void Alert::Layout() {
    const int screenWidth = mDialogApp->GetScreenWidth();
    const int screenHeight = mDialogApp->GetScreenHeight();
    Resize(0, 0, screenWidth, screenHeight);

    // Back to box coordinates before composing, so that a repeated Layout does not add the box
    // offset twice. The width must be set first because wrapping and centring use it; the height
    // comes from ComposeFinish.
    mText->Resize(ALERT_INSETS.mLeft, ALERT_INSETS.mTop, kContentWidth, 0);
    mText->Clear();
    mText->SetComposeAlignment(0);
    mText->SetComposeFont(FONT_BUTTON);
    mText->SetComposeColor(Color::White);
    mText->AddWrappedText(mHeading, 0);
    mText->NewLine(4);
    mText->SetComposeFont(FONT_TINY_TEXT);
    mText->SetComposeColor(Color::White);
    mText->AddWrappedText(mBody, 0);
    mText->NewLine(4);
    mText->ComposeFinish(0);

    const int height = LayoutButtons(mText->mY + mText->mHeight) + ALERT_INSETS.mBottom;
    mBox = TRect<int>((screenWidth - kBoxWidth) / 2, (screenHeight - height) / 2, kBoxWidth, height);
    // Children were placed relative to the box and now move to their place on the screen: on a
    // 320-wide screen the box starts at 10, so the text goes from x = 20 to 30.
    for (Widget* child : mWidgets)
        child->Move(mBox.mX + child->mX, mBox.mY + child->mY);
}

void Alert::Present() {
    if (mParent != nullptr || AnimationRunning())
        return;
    Layout();
    SetDisabled(true);
    Dialogoid::Present();
    SetVisible(true);
    // A reused alert would otherwise still hold the button of its last showing.
    mResult = -1;

    mTimeline.Clear();
    const int dimmer = mTimeline.AddChannel(&Alert::mDimmerAlpha);
    mTimeline.SetChannelKey(dimmer, 0, 0, false, true);
    mTimeline.SetChannelKey(dimmer, kAnimationTicks, ALERT_DIMMER_OPACITY, false, true);
    const int box = mTimeline.AddChannel(&Alert::mBoxAlpha);
    mTimeline.SetChannelKey(box, 0, 0, false, true);
    mTimeline.SetChannelKey(box, kBoxFadeTicks, 255, false, true);
    // At rest at each key: the box swells past full size and settles.
    const int scale = mTimeline.AddChannel(&Alert::mBoxScale);
    mTimeline.SetChannelKey(scale, 0, 0.9f, true, true);
    mTimeline.SetChannelKey(scale, kBoxFadeTicks, 1.04f, true, true);
    mTimeline.SetChannelKey(scale, kAnimationTicks, 1.0f, true, true);
    mTimeline.AddEvent(kAnimationTicks, &Alert::PresentComplete);
    mTimeline.Start();

    mText->FadeIn(0.125f, 0.25f);
    for (PodButton* button : mButtons)
        button->FadeIn(0.125f, 0.25f);
}

void Alert::PresentComplete() { SetDisabled(false); }

// ButtonDepress stores mResult before it calls this, so the result changes even when the call is
// ignored here.
void Alert::Dismiss() {
    if (mParent == nullptr || AnimationRunning())
        return;
    mTimeline.Clear();
    const int dimmer = mTimeline.AddChannel(&Alert::mDimmerAlpha);
    mTimeline.SetChannelKey(dimmer, 0, ALERT_DIMMER_OPACITY, false, true);
    mTimeline.SetChannelKey(dimmer, kAnimationTicks, 0, false, true);
    const int box = mTimeline.AddChannel(&Alert::mBoxAlpha);
    mTimeline.SetChannelKey(box, 0, 255, false, true);
    mTimeline.SetChannelKey(box, kAnimationTicks, 0, false, true);
    // The closing has no scale channel, so the box is held at full size while it fades.
    mBoxScale = 1.0f;
    mTimeline.AddEvent(kAnimationTicks, &Alert::DismissComplete);
    mTimeline.Start();

    mText->FadeOut(0.0f, 0.25f);
    for (PodButton* button : mButtons)
        button->FadeOut(0.0f, 0.25f);
}

void Alert::DismissComplete() {
    SetVisible(false);
    // The qualified call does the actual removal; a plain Dismiss() would start from the override
    // again.
    Dialogoid::Dismiss();
    // Still valid here: deletion waits for the end of the update step.
    if (mDialogListener != nullptr)
        mDialogListener->DialogButtonDepress(mDialogId, mResult);
}

void Alert::Update() {
    Widget::Update();
    if (mVisible && AnimationRunning()) {
        mTimeline.UpdateF(1.0f);
        mTimeline.Update();
    }
}

void Alert::Draw(Graphics* g) {
    g->SetColor(Color(0, 0, 0, mDimmerAlpha));
    g->FillRect(0, 0, mWidth, mHeight);
    // Half the growth on each side keeps the box centred as it scales. At 0.9 a 300-wide box gives
    // dx = -15 and is drawn 270 wide, 15 further right; at 1.04 dx is 6 and the width 312.
    const int dx =
        static_cast<int>((static_cast<float>(mBox.mWidth) * mBoxScale - static_cast<float>(mBox.mWidth)) * 0.5f);
    const int dy =
        static_cast<int>((static_cast<float>(mBox.mHeight) * mBoxScale - static_cast<float>(mBox.mHeight)) * 0.5f);
    // This alpha covers the background alone; text and buttons are child widgets with fades of
    // their own, started in Present and Dismiss.
    g->SetColor(Color(255, 255, 255, mBoxAlpha));
    g->SetColorizeImages(true);
    if (mBackground != nullptr)
        g->DrawImageBox(TRect<int>(mBox.mX - dx, mBox.mY - dy, mBox.mWidth + 2 * dx, mBox.mHeight + 2 * dy),
                        mBackground);
}

}  // namespace Nuzo
