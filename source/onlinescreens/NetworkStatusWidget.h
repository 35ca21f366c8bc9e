#pragma once
// The bar under the hub's leaderboard: one short text on the network, the
// social-network login and the data sync, and the matching control (refresh,
// login or logout, or a turning indicator while syncing). It reads the
// connection manager's three states every update tick; its buttons report to
// the listener (the hub).

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class ActivityIndicator;
class ButtonListener;
class FacebookButton;
class FacebookStatusButton;
class Image;
class LabelWidget;

class NetworkStatusWidget : public InterfaceControl {
public:
    NetworkStatusWidget(int id, ButtonListener* listener);
    ~NetworkStatusWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    // The bar and its refresh button; the login button stays usable.
    void SetDisabled(bool disabled) override;

    // Text and controls in line with the connection manager; animated only
    // while the bar is on screen.
    void MatchConnectionState(bool animated);

    Image* mBackground;
    LabelWidget* mLabel = nullptr;
    FacebookStatusButton* mRefreshButton = nullptr;
    FacebookButton* mFacebookButton = nullptr;
    ActivityIndicator* mActivityIndicator = nullptr;

private:
    // The login/logout button left of the refresh button, an eighth of its
    // width apart.
    void PlaceBesideRefresh();
    void ShowSynchronised(bool animated);
};

} // namespace Nuzo
