#pragma once
// The one-minute mode's message screen, built three times: the update notice
// (slot 16, state 17: OK opens the store page, CANCEL goes to the hub), the
// coin bonus (slot 17, state 18) and the offline limits for coins and
// experience (slot 18, states 26 and 40). The message is composed from the
// service's values each time the screen turns visible.
//
// A screen that stays shown into another of its states composes that
// state's notice. CANCEL belongs to the update notice alone: in every other state it is
// hidden and takes no touch, so no stray tap can skip a notice.

#include "source/interface/InterfaceStates.h"
#include "source/onlinescreens/TurboInterstitialScreen.h"

#include <string>

namespace Nuzo {

class PodSmallButton;

class TurboMessageScreen : public TurboInterstitialScreen {
public:
    static constexpr int kOkButtonId = 1002;
    static constexpr int kCancelButtonId = 1003;

    explicit TurboMessageScreen(ZorORAre* app);
    ~TurboMessageScreen() override;

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    // Slot 18 stays shown from the coin limit (26) to the experience limit
    // (40): it composes the new notice instead of showing the old one twice.
    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void ButtonDepress(int id) override;

    // A title in the text font above the wrapped text in the tiny one.
    void AddMessage(const std::wstring& title, const std::wstring& text);

    PodSmallButton* mOkButton = nullptr;
    PodSmallButton* mCancelButton = nullptr;
    int mMessageState = 0;

private:
    bool CancelOffered() const { return mMessageState == kStateClientUpdate; }
    void ComposeFor(int state);
    void AddCoinLine();
};

} // namespace Nuzo
