#pragma once
// The modal sheet of choices that slides up from the bottom of the screen:
// an optional message, an optional free area that a derived sheet fills with
// its own widgets, an optional danger button, plain buttons and an optional
// cancel button, stacked full width on a panel, over a black dimmer.
//
// The sheet is full width and taller than the screen: its top part, one
// screen high, is the dimmer; the panel lies below it. At rest the panel
// fills the bottom of the screen. Opening slides it up over 25 ticks (it
// takes touches only once up); closing slides it back down as many ticks as
// it had come up, taking no touch, then it leaves the tree and tells its
// listener the result: the first choice made.
// Making a sheet closes every open one, so only one is up at a time.

#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/Insets.h"
#include "source/interface/Dialogoid.h"
#include "source/toolkit/KeyInterpolator.h"

namespace Nuzo {

class FancyTextWidget;
class PodButton;

inline const Insets ACTION_SHEET_FRAME_INSETS(20, 20, 20, 20);
inline constexpr int ACTION_SHEET_DIMMER_ALPHA = 192;

class ActionSheet : public Dialogoid {
public:
    static constexpr int kItemGap = 8;
    static constexpr int kSlideTicks = 25;

    ActionSheet(int dialogId, DialogListener* listener, DialogHost* app, const bool& alternateStyle);
    ~ActionSheet() override;

    // Steps the slide; nothing while the sheet is not up.
    void Update() override;
    void Draw(Graphics* g) override;
    // Lays the sheet out for the new screen size at once.
    void InterfaceOrientationChanged(UI_ORIENTATION orientation) override;
    // Lays the sheet out and slides it up; a sheet that is still up (even
    // while sliding away) turns back up from where it stands.
    void Present() override;
    // Starts the slide back down; the sheet takes no touch from then on.
    void Dismiss() override;

    void SetText(const std::wstring& message);
    void AddButton(int id, const std::wstring& label);
    // A second call only replaces the label; the first id stays.
    void SetDangerButton(int id, const std::wstring& label);
    void SetCancelButton(int id, const std::wstring& label);

    // Stacks the items for the screen size. A derived sheet sets the free
    // area's height, calls this, then places its widgets in the free area.
    virtual void Layout();

    TRect<int> mDimmerRect;
    Image* mBackground;
    PodButton* mDangerButton = nullptr;
    PodButton* mCancelButton = nullptr;
    std::vector<PodButton*> mButtons;
    FancyTextWidget* mMessageText = nullptr;
    std::wstring mMessage;
    TRect<int> mFreeArea;
    bool mPresenting = false;
    int mAnimLength = kSlideTicks;
    int mAnimTick = 0;
    KeyInterpolator<TPoint<int>> mPositionKeys;
    KeyInterpolator<int> mDimmerKeys;
    Color mDimmerColor = Color(0, 0, 0, 0);
    bool mAlternateStyle;

private:
    // A special button the first time, only a new label afterwards.
    void SetSpecialButton(PodButton*& button, int id, int cel, const std::wstring& label);
    // Slide position and dimmer at the current tick.
    void ApplySlide();
    // Puts a full-width item at y; returns the y below it and the gap.
    int StackItem(Widget* item, int y, int contentWidth);
};

}  // namespace Nuzo
