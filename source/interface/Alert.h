#pragma once
// The centred message box: a heading, a body text and rows of buttons in a
// 300-pixel-wide box over a black dimmer. Opening, the dimmer darkens over
// 25 ticks while the box fades in over 17 and swells past full size before
// settling; the text and buttons fade in over ticks 12 to 25. The alert
// takes touches only once it has opened. Closing fades everything out over
// 25 ticks; then the alert leaves the tree and tells its listener the
// released button once (-1 when closed without one).

#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/Insets.h"
#include "source/interface/Dialogoid.h"
#include "source/toolkit/Timeline.h"

namespace Nuzo {

class FancyTextWidget;
class PodButton;

inline const Insets ALERT_INSETS(20, 18, 20, 26);
inline constexpr int ALERT_DIMMER_OPACITY = 192;

class Alert : public Dialogoid {
public:
    static constexpr int kBoxWidth = 300;

    Alert(int dialogId, DialogListener* listener, DialogHost* app);
    ~Alert() override;

    // Steps the opening or closing animation while it runs; nothing else.
    void Update() override;
    void Draw(Graphics* g) override;
    void SetupForState(int state, int visible, int param) override;
    // Ignored while up or while an animation runs.
    void Present() override;
    // Ignored while not up or while an animation runs; a later button
    // release during the closing still changes the result.
    void Dismiss() override;

    // Laid out by the next Layout.
    void SetHeadingText(const std::wstring& heading) { mHeading = heading; }
    void SetBodyText(const std::wstring& body) { mBody = body; }
    // The width factor is the button's share of a row of buttons.
    void AddButton(int id, int cel, const std::wstring& label, float widthFactor);
    void AddButton(int id, int cel, const std::wstring& label);
    // Text and buttons for the screen size, and the box around them centred.
    void Layout();

    // Timeline events.
    void PresentComplete();
    void DismissComplete();

    Image* mBackground;
    std::wstring mHeading;
    std::wstring mBody;
    FancyTextWidget* mText;
    std::vector<PodButton*> mButtons;
    TRect<int> mBox;
    Timeline<Alert> mTimeline{this};
    int mDimmerAlpha = 0;
    int mBoxAlpha = 0;
    float mBoxScale = 0.9f;

private:
    bool AnimationRunning() { return mTimeline.IsRunning(); }
    // Places the buttons in rows below y; returns the bottom of the last
    // full row.
    int LayoutButtons(int y);
};

}  // namespace Nuzo
