#pragma once
// The running game on the local servers, for the screens: loaded, logged in
// through the real login and synchronised, the online mode's first-time
// pages marked seen; screens entered by state and found by slot.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "source/online/FacebookInterface.h"
#include "source/profile/Profile.h"
#include "tests/source/online/LocalServersFixture.h"

namespace ZrTest {

class ServersScreenFixture : public LocalServersFixture {
protected:
    // Loaded, logged in and synchronised, the boost shop open.
    bool Online() {
        Nuzo::ZorORAre& app = Launched();
        if (!RunUntilLoaded(app)) return false;
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
        return LogIn() && FramesUntil([&] { return app.mFacebookInterface->boostShoppeIsOpen(); });
    }
    // Enters the state and lets its screens slide in.
    void Enter(int state) {
        Nuzo::ZorORAre::Instance()->GotoInterfaceState(state);
        for (int frame = 0; frame < 60; ++frame) Frame();
    }
    template <class T> static T& Screen(int slot) {
        return dynamic_cast<T&>(*Nuzo::ZorORAre::Instance()->mInterfaceWidgets[slot]);
    }
    // The sheet up now, or null.
    static Nuzo::ActionSheet* OpenSheet() {
        return dynamic_cast<Nuzo::ActionSheet*>(Nuzo::ZorORAre::Instance()->GetWidgetManager()->mBaseModalWidget);
    }
};

} // namespace ZrTest
