#pragma once
// The options screen of the offline game (slot 6; state 3 from the main
// menu, state 4 over a classic, action or endless game): a dimmed layer with
// the effects and music sliders, the "Auto Hint" box, the version and the
// buttons BACK, QUIT (over a game), HELP, SCORES and LEGAL. Every change acts
// at once on the application's sound and on the profile, which keeps it
// with its next save. The one-minute mode's options build on this class and
// share its button, slider, box and sheet handling, so the targets below
// also cover its states (5, 31, 35).

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/InterfaceStates.h"
#include "source/interface/InterfaceWidget.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/screens/OptionsControls.h"
#include "source/toolkit/KeyInterpolator.h"

#include <memory>
#include <string>

namespace Nuzo {

class LabelWidget;
class PodSmallButton;
class ServerSelect;
class ZorORAre;

class OptionsDialog : public InterfaceWidget,
                      public ButtonListener,
                      public DialogListener,
                      public SliderListener,
                      public CheckboxListener,
                      public CoinStoreListener {
public:
    enum ButtonId { BUTTON_BACK = 0, BUTTON_QUIT = 1, BUTTON_HELP = 2, BUTTON_LEGAL = 3, BUTTON_SCORES = 4,
                    BUTTON_RESTART = 5 };
    enum ControlId { SLIDER_SFX = 6, SLIDER_MUSIC = 7, CHECKBOX_AUTO_HINT = 8, CHECKBOX_AUTO_RENEW = 9 };
    enum SheetId { SHEET_QUIT = 0, SHEET_BOOST_EXCEPTION = 39, SHEET_SERVER_SELECT = 42, SHEET_LEGAL = 45 };
    static constexpr int kAutoHint = 6;
    // Below this the music is off, above it on; exactly this leaves it be.
    static constexpr double kMusicThreshold = 0.01;

    OptionsDialog(ZorORAre* app, bool turboStyle);
    ~OptionsDialog() override;

    virtual void CheckboxChecked(int id, bool checked) override;
    virtual void SliderVal(int id, double value) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int dialog, int button) override;
    void coinStoreStatus(int status) override;

    void Update() override;
    void Draw(Graphics* g) override;
    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    // Developer builds: the server sheet, filled with the service's current
    // server, key and version. Other builds ignore the gesture.
    void TouchServerChangeGesture() override;

    // Where BACK, HELP and SCORES lead from the state the screen shows in.
    static int BackTarget(int state);
    static int HelpTarget(int state, int gameMode);
    static int ScoresTarget(int state);

    bool mTurboStyle;
    PodSmallButton* mBackButton = nullptr;
    PodSmallButton* mQuitButton = nullptr;
    PodSmallButton* mHelpButton = nullptr;
    PodSmallButton* mScoresButton = nullptr;
    PodSmallButton* mRestartButton = nullptr;
    PodSmallButton* mLegalButton = nullptr;
    LabelWidget* mSfxLabel = nullptr;
    OptionsSlider* mSfxSlider = nullptr;
    LabelWidget* mMusicLabel = nullptr;
    OptionsSlider* mMusicSlider = nullptr;
    LabelWidget* mAutoHintLabel = nullptr;
    OptionsCheckbox* mAutoHintCheckbox = nullptr;
    LabelWidget* mAutoRenewLabel = nullptr;
    OptionsCheckbox* mAutoRenewCheckbox = nullptr;
    LabelWidget* mVersionLabel = nullptr;
    KeyInterpolator<float> mDimmerKeys;
    float mDimmerAlpha = 0.0f;
    // Made on the first gesture, kept and presented again on later ones.
    std::unique_ptr<ServerSelect> mServerSelect;

protected:
    ZorORAre* mGame;

    // Screens are set up before they take the new state: these read the
    // state being set up for.
    static bool OverAGame(int state) { return state == kStateOptionsOverGame || state == kStateTurboOptionsOverGame; }

private:
    // The one-minute game keeps its own music row over its board.
    bool MusicRowAnimates(int state) const;
    void ShowMusicState(bool on);
    void PresentQuitSheet();
    void Restart();
    // The sheet's choice goes to the online service; a typed server is
    // taken only when it is one the game may talk to.
    void ApplyServerChoice(int choice);
    void LayOut(int state, bool landscape);
    void LayOutPortrait(int state, TRect<int>& top, TRect<int>& bottom);
    void LayOutLandscape(int state, TRect<int>& top, TRect<int>& bottom);
    void SlideControlsIn(int state, bool landscape);
};

} // namespace Nuzo
