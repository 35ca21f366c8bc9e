#pragma once
// The rare gem screens, each one dialog box shown alone: the harvest screen
// (slot 24, state 42), the share screen (slot 25, state 43) and the
// no-shares notice (slot 26, state 44). The harvest and share screens listen
// to the online service while shown and active, and put up one
// "Network connection error." sheet while the service is offline or in
// error; it closes by itself when the service is synchronised again.

#include "source/interface/InterfaceWidget.h"
#include "source/online/FacebookListener.h"
#include "source/onlinescreens/RareGemDisplays.h"

namespace Nuzo {

class ActionSheet;
class ZorORAre;

class RaregemBase : public InterfaceWidget, public FacebookListener, public NetworkSheetOwner {
public:
    ~RaregemBase() override;

    // The screen step, then one more step of the box (its slide and fade run
    // at twice the speed), then the network sheet's self-closing.
    void Update() override;
    void Draw(Graphics*) override {}
    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void facebookStatus(FacebookStatus status) override;
    void NetworkSheetClosed() override { mNetworkSheet = nullptr; }

    ZorORAre* mGame;
    RaregemDisplay* mDisplay = nullptr;
    ActionSheet* mNetworkSheet = nullptr;

protected:
    RaregemBase(ZorORAre* app, RaregemDisplay* display);
};

class RaregemHarvest : public RaregemBase {
public:
    explicit RaregemHarvest(ZorORAre* app);
};

class RaregemShare : public RaregemBase {
public:
    explicit RaregemShare(ZorORAre* app);
};

class RareGemsNoShares : public InterfaceWidget {
public:
    explicit RareGemsNoShares(ZorORAre* app);
    ~RareGemsNoShares() override;

    void Draw(Graphics*) override {}
    void InterfaceTransactionBegin(int state, int visible, int landscape) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;

    ZorORAre* mGame;
    RaregemNoSharesDisplay* mDisplay = nullptr;
};

} // namespace Nuzo
