#pragma once
// The real application on the headless surface with the hub's test service
// and a coin store whose answers a test sets; the online mode's first-time
// pages are marked seen, so GotoLeaderboard leads to the hub.

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "source/online/ConnectionManager.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/profile/Profile.h"
#include "tests/source/app/GameAppFixture.h"
#include "tests/source/onlinescreens/HubTestService.h"

namespace ZrTest {

class TestCoinStore : public Nuzo::CoinStoreInterface {
public:
    void AddCoinStoreListener(Nuzo::CoinStoreListener* listener) override { listeners.push_back(listener); }
    void RemoveCoinStoreListener(Nuzo::CoinStoreListener* listener) override { std::erase(listeners, listener); }
    int GetTransactionCountInQueue() override { return 0; }
    bool CanMakePurchase() override { return canPurchase; }
    bool CoinStoreAvailable() override { return available; }
    void MakePurchase(const int& index) override { purchases.push_back(index); }
    int GetProductCount() override { return static_cast<int>(products.size()); }
    bool GetProductInfo(const int& index, std::wstring& description, std::wstring& price) override {
        if (index < 0 || index >= GetProductCount()) return false;
        description = products[static_cast<size_t>(index)].first;
        price = products[static_cast<size_t>(index)].second;
        return true;
    }
    // A store event to every listener, as the store reports it.
    void Report(int status) {
        for (Nuzo::CoinStoreListener* listener : std::vector<Nuzo::CoinStoreListener*>(listeners))
            listener->coinStoreStatus(status);
    }

    bool canPurchase = true, available = true;
    std::vector<Nuzo::CoinStoreListener*> listeners;
    std::vector<std::pair<std::wstring, std::wstring>> products;  // description, price
    std::vector<int> purchases;
};

class HubFixture : public GameAppFixture {
protected:
    // Loaded, on the test service and store, the tutorial pages seen.
    Nuzo::ZorORAre& Loaded() { return LoadedWith(new HubTestService()); }
    // The same on a service of the test's kind (taken over by the application).
    Nuzo::ZorORAre& LoadedWith(HubTestService* service) {
        Nuzo::ZorORAre& app = Launched();
        InstallService(app, mService = service);
        mStore = new TestCoinStore();
        app.mCoinStoreInterface.reset(mStore);
        EXPECT_TRUE(RunUntilLoaded(app));
        for (int hint : {8, 10, 11, 12}) app.mProfile->DisableHint(hint);
        return app;
    }
    Nuzo::LeaderboardWidget& Hub() {
        return *dynamic_cast<Nuzo::LeaderboardWidget*>(Nuzo::ZorORAre::Instance()->mInterfaceWidgets[8]);
    }
    void FakeWeek() { FillFakeWeek(*mService); }
    void Settle() {
        Nuzo::ZorORAre& app = *Nuzo::ZorORAre::Instance();
        for (int frame = 0; frame < 120 && app.mTransactionCount > 0; ++frame) Frame();
    }
    void Enter(int state) {
        Nuzo::ZorORAre::Instance()->GotoInterfaceState(state);
        Settle();
        for (int frame = 0; frame < 20; ++frame) Frame();  // the panel's slide
    }
    void Tap(int x, int y) {
        Nuzo::_Touch touch;
        touch.mX = touch.mPrevX = x;
        touch.mY = touch.mPrevY = y;
        touch.mTapCount = 1;
        ::NuzoAppBridge_TouchBegan(&touch);
        ::NuzoAppBridge_TouchEnded(&touch);
    }
    // The sheet or dialog up now, or null.
    Nuzo::ActionSheet* OpenSheet() {
        Nuzo::WidgetManager* manager = Nuzo::ZorORAre::Instance()->GetWidgetManager();
        return dynamic_cast<Nuzo::ActionSheet*>(manager->mBaseModalWidget);
    }
    // Frames until the open sheet has slid up and takes touches.
    void SheetUp() {
        for (int frame = 0; frame < 15; ++frame) Frame();
    }

    HubTestService* mService = nullptr;
    TestCoinStore* mStore = nullptr;
};

} // namespace ZrTest
