#pragma once
// The one-minute mode's "Connecting" screen (slot 15, state 16): the mode's
// logo, "Connecting" and a throbber over a freshly loaded backdrop, with
// CANCEL. It starts the login (when not logged in) and a data sync, then
// polls the connection manager every step: synchronised, it moves on into
// the online mode; a failure offers offline play in a sheet.

#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/onlinescreens/OnlineBackdrop.h"
#include "source/onlinescreens/TurboInterstitialScreen.h"

#include <string>

namespace Nuzo {

class PodSmallButton;

class TurboLoginScreen : public TurboInterstitialScreen, public DialogListener {
public:
    static constexpr int kCancelButtonId = 0;
    static constexpr int kSheetId = 35;
    static constexpr int kFirstBackdrop = 12;

    explicit TurboLoginScreen(ZorORAre* app);
    ~TurboLoginScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonDepress(int id) override;
    void DialogButtonDepress(int dialog, int button) override;

    void PrepareBackgroundImage();
    void ProcessLevelImages();

    int mBackdropIndex = kFirstBackdrop;
    // This showing started the login: CANCEL then logs the player out again.
    bool mStartedLogin = false;
    bool mNeedBackgroundImage = true;
    bool mSheetOpen = false;
    PodSmallButton* mCancelButton = nullptr;
    OnlineBackdrop mBackdrop;

private:
    void PollConnection();
    void PresentSheet(const wchar_t* text, bool withCancel);
    // One log line for each change of what the screen waits on.
    void LogOnce(const char* line);

    std::string mLastLog;
};

} // namespace Nuzo
