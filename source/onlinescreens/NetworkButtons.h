#pragma once
// The status bar's two buttons: refresh, and the social network's login or
// logout (one button with two faces, each reporting its own identifier).

#include "source/interface/PodSpecialButtons.h"

namespace Nuzo {

class FacebookStatusButton : public PodNetworkButton {
public:
    FacebookStatusButton(int id, ButtonListener* listener);
};

class FacebookButton : public PodNetworkButton {
public:
    static constexpr int kLoginId = 1004;
    static constexpr int kLogoutId = 1005;

    explicit FacebookButton(ButtonListener* listener);

    void SetupForLogin();
    void SetupForLogout();

private:
    void SetFace(int id, Image* image, Image* pressed);
};

} // namespace Nuzo
