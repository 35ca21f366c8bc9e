#pragma once
// The warning shown over the finished game's board (slot 12, state 25) when
// the server refused a boosted game: "Warning" and the service's text for
// the refusal, with CONTINUE, which clears the refusal and goes to the hub.

#include "source/onlinescreens/TurboInterstitialScreen.h"

namespace Nuzo {

class PodSmallButton;

class BoostValidationScreen : public TurboInterstitialScreen {
public:
    static constexpr int kContinueButtonId = 0;

    explicit BoostValidationScreen(ZorORAre* app);
    ~BoostValidationScreen() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonDepress(int id) override;

    PodSmallButton* mContinueButton = nullptr;
};

} // namespace Nuzo
