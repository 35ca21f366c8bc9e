#pragma once
// The hub's fixture on the boost test service, with the boost menu, its
// shelf and the rare gem screens at hand, and frames captured for reference
// screenshots.

#include "NuzoAppFramework/app/Bridge.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/BoostStoreShelf.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/onlinescreens/BoostTestService.h"
#include "tests/source/onlinescreens/HubFixture.h"

#include <filesystem>

namespace ZrTest {

class BoostFixture : public HubFixture {
protected:

    // Loaded, connected, synchronised, the shop open, with the coins.
    Nuzo::ZorORAre& Ready(int coins) {
        mBoosts = new BoostTestService();
        Nuzo::ZorORAre& app = LoadedWith(mBoosts);
        FakeWeek();
        mBoosts->coins = coins;
        return app;
    }
    Nuzo::CBoostBuyMenu& Menu() { return Screen<Nuzo::CBoostBuyMenu>(Nuzo::ZorORAre::SLOT_BOOST_MENU); }
    Nuzo::BoostStoreShelf& Shelf() { return *Menu().mBoostShelf; }
    template <class T>
    T& Screen(int slot) {
        return *dynamic_cast<T*>(Nuzo::ZorORAre::Instance()->mInterfaceWidgets[slot]);
    }
    // The device turned to landscape (or back), as the shell turns it.
    void Turn(bool landscape) {
        ::NuzoAppBridge_GraphicsSetWorldRotation(landscape ? 90.0f : 0.0f);
        ::NuzoAppBridge_InterfaceOrientationChanged(landscape ? Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT
                                                              : Nuzo::UI_ORIENTATION_PORTRAIT);
        for (int frame = 0; frame < 30; ++frame) Frame();
    }
    Nuzo::CapturedFrame Capture() {
        Frame();
        return ScreenShot();
    }
    static std::string Golden(const Nuzo::CapturedFrame& frame, const std::string& name) {
        return GoldenPng::Check(frame, (std::filesystem::path(ZR_ONLINE_GOLDEN_DIR) / name).string(), 24);
    }

    BoostTestService* mBoosts = nullptr;
};

} // namespace ZrTest
