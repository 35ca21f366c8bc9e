#include "source/interface/ActionSheet.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/interface/DialogHost.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"

namespace Nuzo {

namespace {

constexpr int kPlainCel = 0;
constexpr int kCancelCel = 1;
constexpr int kDangerCel = 4;
constexpr int kSheetPriority = 1;

}  // namespace

ActionSheet::ActionSheet(int dialogId, DialogListener* listener, DialogHost* app, const bool& alternateStyle)
    : Dialogoid(dialogId, listener, app), mBackground(IMAGE_ACTION_SHEET_BG), mAlternateStyle(alternateStyle) {
    mPriority = kSheetPriority;
    app->CloseOpenedActionSheets();
}

// The children, message and buttons among them, go with the dialog.
ActionSheet::~ActionSheet() = default;

void ActionSheet::SetText(const std::wstring& message) {
    if (mMessageText == nullptr) {
        mMessageText = new FancyTextWidget();
        AddWidget(mMessageText);
    }
    mMessage = message;
}

void ActionSheet::AddButton(int id, const std::wstring& label) {
    PodButton* button = CreateButton(id, kPlainCel, label, mAlternateStyle);
    mButtons.push_back(button);
    AddWidget(button);
}

void ActionSheet::SetSpecialButton(PodButton*& button, int id, int cel, const std::wstring& label) {
    if (button != nullptr) {
        button->mLabel = label;
        button->ComputeDrawFrames();
        return;
    }
    button = CreateButton(id, cel, label, mAlternateStyle);
    AddWidget(button);
}

void ActionSheet::SetDangerButton(int id, const std::wstring& label) {
    SetSpecialButton(mDangerButton, id, kDangerCel, label);
}

void ActionSheet::SetCancelButton(int id, const std::wstring& label) {
    SetSpecialButton(mCancelButton, id, kCancelCel, label);
}

int ActionSheet::StackItem(Widget* item, int y, int contentWidth) {
    item->Resize(ACTION_SHEET_FRAME_INSETS.mLeft, y, contentWidth, item->mHeight);
    return y + item->mHeight + kItemGap;
}

void ActionSheet::Layout() {
    const int screenWidth = mDialogApp->GetScreenWidth();
    const int screenHeight = mDialogApp->GetScreenHeight();
    const Insets& insets = ACTION_SHEET_FRAME_INSETS;
    mDimmerRect = TRect<int>(0, 0, screenWidth, screenHeight);
    int y = screenHeight + insets.mTop;
    const int contentWidth = screenWidth - insets.mLeft - insets.mRight;

    if (mMessageText != nullptr) {
        mMessageText->Resize(insets.mLeft, y, contentWidth, 0);
        mMessageText->Clear();
        mMessageText->SetComposeColor(Color::White);
        mMessageText->SetComposeFont(FONT_TEXT);
        mMessageText->SetComposeAlignment(0);
        mMessageText->AddWrappedText(mMessage, 0);
        mMessageText->NewLine(0);
        mMessageText->ComposeFinish(0);
        y += mMessageText->mHeight + kItemGap;
    }
    if (mFreeArea.mHeight != 0) {
        mFreeArea = TRect<int>(insets.mLeft, y, contentWidth, mFreeArea.mHeight);
        y += mFreeArea.mHeight + kItemGap;
    }
    if (mDangerButton != nullptr)
        y = StackItem(mDangerButton, y, contentWidth);
    for (PodButton* button : mButtons)
        y = StackItem(button, y, contentWidth);
    // With several choices the cancel button stands apart.
    if (mButtons.size() >= 2)
        y += insets.mTop - kItemGap;
    if (mCancelButton != nullptr)
        y = StackItem(mCancelButton, y, contentWidth) - kItemGap + insets.mBottom;
    Resize(0, screenHeight - y, screenWidth, y);
}

void ActionSheet::Present() {
    mPresenting = true;
    // Still up, or sliding away: it turns back up from where it stands, and
    // the choice that closed it is withdrawn. (A sheet closing on its last
    // tick is still up; judging by the slide tick would open a second modal
    // layer for it.) One presented again before its slide away took a step
    // stands at rest already, so no step of the slide enables it: it takes
    // touches again at once.
    if (mParent != nullptr) {
        mResult = -1;
        if (mAnimTick == mAnimLength)
            SetDisabled(false);
        return;
    }
    Layout();
    const TPoint<int> rest(mX, mY);
    mAnimLength = kSlideTicks;
    mAnimTick = 0;
    mPositionKeys.Clear();
    mPositionKeys.SetKey(0, TPoint<int>(0, 0), false, true);
    mPositionKeys.SetKey(kSlideTicks, rest, true, true);
    Move(0, 0);
    mDimmerKeys.Clear();
    mDimmerKeys.SetKey(0, 0, false, true);
    mDimmerKeys.SetKey(kSlideTicks, ACTION_SHEET_DIMMER_ALPHA, false, true);
    mDimmerColor.mAlpha = 0;
    SetDisabled(true);
    Dialogoid::Present();
    mResult = -1;
}

// The first choice is the result: a sheet sliding away takes no more
// touches, so a second tap (a double tap, or a tap where another button
// passes under the finger) cannot turn CONTINUE into NEW GAME.
void ActionSheet::Dismiss() {
    mPresenting = false;
    SetDisabled(true);
}

void ActionSheet::ApplySlide() {
    const float tick = static_cast<float>(mAnimTick);
    const TPoint<int> position = mPositionKeys(tick);
    Move(position.mX, position.mY);
    mDimmerColor.mAlpha = mDimmerKeys(tick);
}

void ActionSheet::Update() {
    if (mParent == nullptr)
        return;
    if (mPresenting) {
        if (mAnimTick < mAnimLength) {
            ++mAnimTick;
            ApplySlide();
            if (mAnimTick == mAnimLength)
                SetDisabled(false);
        }
        return;
    }
    if (mAnimTick < 0)
        return;
    --mAnimTick;
    ApplySlide();
    if (mAnimTick == -1) {
        mAnimTick = 0;
        Dialogoid::Dismiss();
        if (mDialogListener != nullptr)
            mDialogListener->DialogButtonDepress(mDialogId, mResult);
    }
}

void ActionSheet::Draw(Graphics* g) {
    g->SetColor(mDimmerColor);
    g->SetColorizeImages(true);
    g->FillRect(mDimmerRect);
    g->SetColorizeImages(false);
    const int top = mDimmerRect.mHeight;
    if (mBackground != nullptr)
        g->DrawImageBox(TRect<int>(0, top, mWidth, mHeight - top), mBackground);
}

void ActionSheet::InterfaceOrientationChanged(UI_ORIENTATION) { Layout(); }

}  // namespace Nuzo
