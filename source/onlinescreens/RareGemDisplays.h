#pragma once
// The dialog boxes of the rare gem screens: a blue nine-slice panel with the
// gem's picture, its name, a description and the buttons. The harvest box
// buys the offered gem for the next game (or drops it, or opens the coin
// store); the share box posts a used gem to the social network's feed; the
// no-shares box tells that a followed share has no crystals left.
//
// The boxes hold the buttons and answer them; a box takes its buttons only
// while mShown (its screen has finished entering).

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/SlicedDialog.h"

#include <string>

namespace Nuzo {

class ActionSheet;
class CoinsCounter;
class FancyTextWidget;
class PodHarvestButton;
class PodSpecialButton;
class ZorORAre;

// The network-error sheet of a rare gem screen, answered by its box.
inline constexpr int kSheetRareGemNetwork = 49;

// What a box tells its screen: the network sheet has closed.
class NetworkSheetOwner {
public:
    virtual ~NetworkSheetOwner() = default;
    virtual void NetworkSheetClosed() = 0;
};

class RaregemDisplay : public SlicedDialog, public ButtonListener, public DialogListener {
public:
    static constexpr int kDarozidir = 5;
    static constexpr int kDozaZiz = 6;
    static constexpr int kVevarezIriri = 7;

    explicit RaregemDisplay(ZorORAre* app);
    ~RaregemDisplay() override;

    void Update() override { SlicedDialog::Update(); }
    void Draw(Graphics* g) override;

    // The common layout: gem images, offer and title places, the text.
    virtual void SetupForState(int state, int visible, int landscape);
    virtual void SetGemType(const int& type) { mGemType = type; }
    using ButtonListener::ButtonPress;
    void ButtonPress(int id, int clicks) override;
    void ButtonDepress(int id) override;
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int dialog, int button) override;

    static bool IsRareGem(int type) { return type >= kDarozidir && type <= kVevarezIriri; }
    // Composes white FONT_TINY_TEXT, wrapped in the rectangle, which it keeps.
    static void ComposeText(FancyTextWidget* text, const TRect<int>& rect, int alignment, const std::wstring& content);

    ZorORAre* mApp;
    NetworkSheetOwner* mSheetOwner = nullptr;
    int mGemType = 0;
    FancyTextWidget* mText = nullptr;
    Image* mTitleImage = nullptr;
    Image* mOfferImage = nullptr;
    Image* mGemTitleImage = nullptr;
    Image* mGemTitleImage2 = nullptr;
    int mGemTitleHeight = 0;
    int mGemTitleWidth = 0;
    int mTopMargin = 0;
    int mTitleOffset = 0;
    int mOfferY = 0;
    int mGemTitleY = 0;
    float mTextColumnFactor = 0.5f;
    int mButtonColumnX = 0;
    int mButtonTop = 0;
    int mButtonColumnWidth = 0;
    int mButtonStackHeight = 0;
    std::wstring mDescription;
    bool mShown = true;

    // False, with a log line, while a box is not accepting input.
    static bool InputAccepted(bool shown);

protected:
    bool AcceptsInput() { return InputAccepted(mShown); }
    // Places the widget on top of the button stack (overlapping the one
    // below by 15 % of its own height minus 4 pixels).
    void StackAbove(Widget* widget);
    // The network sheet's answer, whatever it was: the screen forgets it.
    void ForgetNetworkSheet(int dialog);

private:
    void DrawHeading(Graphics* g);
    void DrawGem(Graphics* g);
};

class RareGemHarvestDisplay : public RaregemDisplay {
public:
    enum ButtonId { BUTTON_ABANDON = 0, BUTTON_HARVEST = 1, BUTTON_COINS = 2 };
    static constexpr int kSheetNoCoins = 0;

    explicit RareGemHarvestDisplay(ZorORAre* app);
    ~RareGemHarvestDisplay() override;

    void SetupForState(int state, int visible, int landscape) override;
    void SetGemType(const int& type) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialog, int button) override;

    PodSpecialButton* mAbandonButton = nullptr;
    PodHarvestButton* mHarvestButton = nullptr;
    CoinsCounter* mCoinsCounter = nullptr;

private:
    void Harvest();
    void Abandon();
};

class RareGemShareDisplay : public RaregemDisplay {
public:
    enum ButtonId { BUTTON_CANCEL = 0, BUTTON_SHARE = 1 };
    static constexpr int kSheetPost = 0;
    static constexpr int kPostCancel = 0;

    explicit RareGemShareDisplay(ZorORAre* app);
    ~RareGemShareDisplay() override;

    // The box step, then the post once the share id has arrived.
    void Update() override;
    void SetupForState(int state, int visible, int landscape) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialog, int button) override;

    PodSpecialButton* mCancelButton = nullptr;
    PodSpecialButton* mShareButton = nullptr;
    ActionSheet* mPostSheet = nullptr;

private:
    static bool ShareIdArrived();
    void Decline();
    void PostAndLeave();
};

class RaregemNoSharesDisplay : public SlicedDialog, public ButtonListener {
public:
    static constexpr int kWidth = 315;
    static constexpr int kHeight = 280;

    explicit RaregemNoSharesDisplay(ZorORAre* app);
    ~RaregemNoSharesDisplay() override;

    using ButtonListener::ButtonPress;
    void ButtonPress(int id, int clicks) override;
    void ButtonDepress(int id) override;
    void SetupForState(int state, int visible, int landscape);
    void Update() override { SlicedDialog::Update(); }
    void Draw(Graphics* g) override;

    PodSpecialButton* mOkayButton = nullptr;
    FancyTextWidget* mText = nullptr;
    ZorORAre* mApp;
    int mSorryLabelY = 0;
    bool mShown = true;
};

} // namespace Nuzo
