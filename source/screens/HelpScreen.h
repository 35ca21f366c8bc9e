#pragma once
// The full-screen help (slot 13; states 6 to 12, 32 and 36): a title, one
// button at the bottom and between them a loop of animated panels - small
// gem diagrams (a swap that makes a match, the special gems) or rows of
// pictures, each with a caption. A timeline writes the panel's opacities and
// swap angle into the screen; the state picks the title, the panels, the
// button's look and label, and where the button leads (marking the hints the
// pages stand for as done).

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "source/interface/InterfaceWidget.h"
#include "source/toolkit/KeyInterpolator.h"
#include "source/toolkit/Timeline.h"

#include <memory>
#include <vector>

namespace Nuzo {

class FancyTextWidget;
class PodSmallButton;
class ZorORAre;

class HelpScreen : public InterfaceWidget, public ButtonListener {
public:
    static constexpr float GEM_SWAP_ANGLE = 1.5708f;

    // What a help state shows and where its button leads.
    struct Page {
        int state;
        const wchar_t* title;
        int titleLines;
        std::vector<int> panels;
        bool optionLook;
        const wchar_t* label;
        std::vector<int> hintsDone;
        int nextState; // kToLeaderboard: the way into the online mode
    };
    static constexpr int kToLeaderboard = -1;
    // The page of a state; null for a state the screen does not show in.
    static const Page* PageFor(int state);
    // The tick at which a panel starts to fade out.
    static int FadeOutTick(int panel);

    explicit HelpScreen(ZorORAre* app);
    ~HelpScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;

    void SetupGrid();
    void AnimatePanel(int index);
    void PanelFinished() {}

    std::unique_ptr<FancyTextWidget> mTitle;
    PodSmallButton* mButton;
    KeyInterpolator<float> mFadeKeys;
    float mScreenAlpha = 0.0f;
    Timeline<HelpScreen> mTimeline;
    std::vector<int> mPanels;
    unsigned int mPanelIndex = 0;
    int mColumnX[5] = {};
    int mRowY[3] = {};
    int mCoinCel = 0;
    TRect<int> mTextRect;
    float mPanelAlpha = 0.0f;
    float mArrowAlpha = 0.0f;
    float mFirstSelectAlpha = 0.0f;
    float mSecondSelectAlpha = 0.0f;
    float mCoinAlpha = 1.0f;
    float mCoinOffsetY = 0.0f;
    float mCoinOffsetX = 0.0f;
    float mSwapAngle = 0.0f;
    float mMatchedLife = 1.0f;
    float mSpecialAlpha = 0.0f;
    double mPulse = 0.0;
    double mSpin = 0.0;
    double mCounterSpin = 0.0;

    // Drawing helpers (HelpPanels.cpp).
    void DrawGem(Graphics* g, int x, int y, int colour, float life);
    void DrawSwapGem(Graphics* g, int x, int y, int dx, int dy, int colour, float life, float select);
    void DrawArrow(Graphics* g, int x, int y, Image* image);
    void DrawLaserGem(Graphics* g, int x, int y, int colour, float alpha);

private:
    int CurrentPanel() const;
    // Opacity of the panel's drawing times an extra factor, 0 to 255.
    int Faded(float extra) const;
    void DrawPanel(Graphics* g, int panel);
    void DrawDiagram(Graphics* g, int panel);
    void DrawSpecial(Graphics* g, int panel, int risingY);
    void DrawPictures(Graphics* g, int panel);
    void DrawCaption(Graphics* g, int panel);

    ZorORAre* mGame;
};

} // namespace Nuzo
