#pragma once
// The star medal reward (slot 11, state 24, over the finished game's board):
// the fresh medal with SHARE, which posts it to the player's wall through the
// social network's feed dialog, and NO, which goes on through the after-game
// screens.
//
// The screen listens to the service only while its own post is under way:
// a post that cannot start and a screen that leaves both unregister it, so a
// feed dialog finished later from another screen never re-routes the game.

#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/online/FacebookListener.h"
#include "source/onlinescreens/TurboInterstitialScreen.h"

namespace Nuzo {

class PodSmallButton;

class TurboRewardScreen : public TurboInterstitialScreen, public FacebookListener, public DialogListener {
public:
    static constexpr int kShareButtonId = 0;
    static constexpr int kNoButtonId = 1;
    static constexpr int kPostFailedSheetId = 48;

    explicit TurboRewardScreen(ZorORAre* app);
    ~TurboRewardScreen() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonDepress(int id) override;
    void facebookStreamDialogFinished(const bool& failed) override;

    PodSmallButton* mShareButton = nullptr;
    PodSmallButton* mNoButton = nullptr;

private:
    void StopListening();
};

} // namespace Nuzo
