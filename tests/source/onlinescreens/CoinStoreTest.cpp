// The coin store screen, its shelf and the thank-you screen in the running
// application, on the hub's test service and a coin store whose products and
// events a test sets: rows by product, one purchase per tap of a ready
// store, the result of each store event, the way back after ten idle
// minutes, and where the thank-you screen's button leads.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/Resources.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/MakerAddresses.h"
#include "source/interface/PodCoinBuyButton.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/onlinescreens/BoostStoreErrorWidget.h"
#include "source/onlinescreens/CoinProductList.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/CoinStoreShelf.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "tests/source/interface/GoldenPng.h"
#include "tests/source/onlinescreens/HubFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using Nuzo::CoinStore;
using Nuzo::CoinStoreShelf;
using Nuzo::ThankYouScreen;
using Nuzo::ZorORAre;

constexpr int kStoreFromHub = 28;
constexpr int kStoreFromBoostMenu = 29;
constexpr int kStoreFromHarvest = 30;
constexpr int kProductsLoaded = 1;

class CoinStoreTest : public ZrTest::HubFixture {
protected:
    CoinStore& Store() { return *dynamic_cast<CoinStore*>(ZorORAre::Instance()->mInterfaceWidgets[19]); }
    ThankYouScreen& Thanks() { return *dynamic_cast<ThankYouScreen*>(ZorORAre::Instance()->mInterfaceWidgets[21]); }
    // Loaded and synchronised, with three products on the shelf, in the
    // store entered from `state`. The way leads through the hub, as a
    // player's does: the store draws the backdrop the hub installed.
    ZorORAre& InStore(int state) {
        ZorORAre& app = Loaded();
        FakeWeek();
        mStore->products = {{L"500 Coins", L"$0.99"}, {L"1,200 Coins", L"$1.99"}, {L"2,500 Coins", L"$3.99"}};
        mStore->Report(kProductsLoaded);
        Enter(Nuzo::kStateHub);
        Enter(state);
        return app;
    }
    // The centre of a widget on the screen.
    void TapWidget(Nuzo::Widget* widget) {
        Nuzo::TPoint<int> p = widget->GetAbsPos();
        Tap(p.mX + widget->mWidth / 2, p.mY + widget->mHeight / 2);
    }
    std::string Golden(const char* name) {
        Nuzo::CapturedFrame frame = mPlatform->View().ReadFrame();
        return ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_ONLINE_GOLDEN_DIR) / name).string(), 24);
    }
    static int YellowPixels(const Nuzo::CapturedFrame& frame, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = frame.PixelAt(x, y);
                if (p[0] > 200 && p[1] > 200 && p[2] < 100) ++count;
            }
        return count;
    }
};

TEST_F(CoinStoreTest, TheShelfHoldsOneRowPerProductAndRebuildsOnEveryLoad) {
    InStore(kStoreFromHub);
    CoinStoreShelf& shelf = *Store().mCoinShelf;
    ASSERT_EQ(shelf.mProductList->mRows.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        Nuzo::CoinProductRow& row = *shelf.mProductList->mRows[static_cast<size_t>(n)];
        EXPECT_EQ(row.mBuyButton->mId, n + 2);
        EXPECT_EQ(row.mProductDescription, mStore->products[static_cast<size_t>(n)].first);
        EXPECT_EQ(row.mProductPrice, mStore->products[static_cast<size_t>(n)].second);
    }
    EXPECT_EQ(shelf.mProductList->GetRowRect(2).mY, 2 * CoinStoreShelf::kRowHeight) << "rows stack downwards";
    // The sparkles from a known start: their twinkles and turn are the
    // shot's only moving parts.
    srandom(1);
    shelf.mSparkleTimerLeft = shelf.mSparkleTimerRight = 0;
    CoinStoreShelf::sSparkleAngle = 0.0f;
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(Golden("coin_store.png"), "");
    // The green shelf over the dimmed backdrop, and each row's price in
    // yellow beside its description.
    Nuzo::CapturedFrame frame = mPlatform->View().ReadFrame();
    const uint8_t* panel = frame.PixelAt(160, 170);
    const uint8_t* above = frame.PixelAt(160, 40);
    EXPECT_GT(panel[1], panel[0] + 30) << "the shelf";
    // Above it the hub's earthy backdrop under the shade: dark, and not the
    // flat grey of a shade over an empty screen.
    EXPECT_LT(above[0], 80) << "the shaded backdrop above it";
    EXPECT_GT(above[0], above[2] + 10) << "the hub's backdrop above it";
    for (int row = 0; row < 3; ++row) {
        const int top = 195 + row * CoinStoreShelf::kRowHeight;
        EXPECT_GT(YellowPixels(frame, 200, top, 280, top + 20), 10) << "the price of row " << row;
        EXPECT_EQ(YellowPixels(frame, 100, top, 140, top + 20), 0) << "the description of row " << row;
    }

    // A second load replaces every row; the old ones leave safely while the
    // tree keeps updating and drawing.
    mStore->products.pop_back();
    mStore->Report(kProductsLoaded);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(shelf.mProductList->mRows.size(), 2u);
    EXPECT_EQ(shelf.mProductList->TableWidget::mRows.size(), 2u);
    mStore->products.clear();
    mStore->Report(kProductsLoaded);
    Frame();
    EXPECT_EQ(shelf.GetTotalProducts(), 0);
    EXPECT_TRUE(shelf.mProductList->mRows.empty());
    Store().ButtonDepress(2);
    EXPECT_TRUE(mStore->purchases.empty()) << "no product, no purchase";
}

TEST_F(CoinStoreTest, TwoTapsOnABuyButtonMakeOnePurchase) {
    ZorORAre& app = InStore(kStoreFromHub);
    CoinStore& store = Store();
    EXPECT_TRUE(store.mReady) << "the synchronised service arms the store when it starts listening";
    Nuzo::PodCoinBuyButton* second = store.mCoinShelf->mProductList->mRows[1]->mBuyButton;
    TapWidget(second);
    Frame();
    TapWidget(second);
    Frame();
    EXPECT_EQ(mStore->purchases, std::vector<int>{1});
    EXPECT_FALSE(store.mReady);
    EXPECT_TRUE(store.mMessageBox->mVisible) << "Please wait";
    // The next synchronised status arms the store again.
    store.facebookStatus(Nuzo::FB_UPDATING);
    store.facebookStatus(Nuzo::FB_SYNCHRONIZED);
    TapWidget(store.mCoinShelf->mProductList->mRows[0]->mBuyButton);
    Frame();
    EXPECT_EQ(mStore->purchases, (std::vector<int>{1, 0}));
    // The store gone away: a tap explains instead of buying.
    store.mReady = true;
    mStore->available = false;
    store.ButtonDepress(3);
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(OpenSheet()->mDialogId, CoinStore::kSheetConnection);
    EXPECT_EQ(mStore->purchases.size(), 2u);
    app.DismissOpenDialogsAtOnce();
}

TEST_F(CoinStoreTest, EveryStoreEventLeadsToItsScreenOrSheet) {
    struct Case {
        const char* name;
        int entry;
        int status;
        int state;          // the state after the event (the entry when it stays)
        int sheet;          // 0: no sheet
        const wchar_t* text;
    };
    const wchar_t* connection = L"A connection error has occurred. Please return to the leaderboard screen and press "
                                L"the refresh button to try again.";
    const std::string support = Nuzo::kSupportAddress;
    const std::wstring declined = L"We are unable to validate your Coin purchase. Please contact Quokka customer "
                                  L"service at " + std::wstring(support.begin(), support.end()) + L".";
    const Case cases[] = {
        {"validated from the hub", kStoreFromHub, 4, 38, 0, nullptr},
        {"validated from the boost menu", kStoreFromBoostMenu, 4, 38, 0, nullptr},
        {"validated from the harvest", kStoreFromHarvest, 4, 39, 0, nullptr},
        {"validation failed", kStoreFromHub, 5, kStoreFromHub, 46, connection},
        {"declined", kStoreFromHub, 6, kStoreFromHub, 46, declined.c_str()},
        {"purchase failed", kStoreFromHub, 9, kStoreFromHub, 46,
         L"Connection error.  Your account was not charged.\nPlease try again."},
        {"cancelled", kStoreFromHub, 10, kStoreFromHub, 0, nullptr},
        {"purchased, validating", kStoreFromHub, 8, kStoreFromHub, 0, nullptr},
    };
    ZorORAre& app = InStore(kStoreFromHub);
    for (const Case& c : cases) {
        Enter(c.entry);
        mStore->Report(c.status);
        Settle();
        EXPECT_EQ(app.mCurrentState, c.state) << c.name;
        Nuzo::ActionSheet* sheet = OpenSheet();
        if (c.sheet == 0) {
            EXPECT_EQ(sheet, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(sheet, nullptr) << c.name;
        EXPECT_EQ(sheet->mDialogId, c.sheet) << c.name;
        EXPECT_EQ(sheet->mMessage, c.text) << c.name;
        app.DismissOpenDialogsAtOnce();
    }
    // A service in trouble while the store is up: the connection sheet,
    // whose OK leads to the hub.
    Enter(kStoreFromBoostMenu);
    Store().facebookStatus(Nuzo::FB_NET_ERROR);
    ASSERT_NE(OpenSheet(), nullptr);
    EXPECT_EQ(OpenSheet()->mDialogId, CoinStore::kSheetConnection);
    app.DismissOpenDialogsAtOnce();
    Store().DialogButtonDepress(CoinStore::kSheetConnection, 1003);
    Settle();
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateHub);
}

TEST_F(CoinStoreTest, TenIdleMinutesLeadBackWhereTheStoreWasEntered) {
    const std::pair<int, int> ways[] = {{kStoreFromHub, 19}, {kStoreFromBoostMenu, 34}, {kStoreFromHarvest, 42}};
    ZorORAre& app = InStore(kStoreFromHub);
    for (auto [entry, back] : ways) {
        Enter(entry);
        CoinStore& store = Store();
        // A tap a moment before the limit starts the count again.
        store.mIdleTicks = CoinStore::kIdleTicks - 5;
        store.ButtonDepress(99);
        for (int frame = 0; frame < 3; ++frame) Frame();
        EXPECT_EQ(app.mCurrentState, entry) << entry;
        store.mIdleTicks = CoinStore::kIdleTicks - 2;
        for (int frame = 0; frame < 3; ++frame) Frame();
        Settle();
        EXPECT_EQ(app.mCurrentState, back) << entry;
    }
}

TEST_F(CoinStoreTest, TheSparklesTwinkleFromTheirFirstDraw) {
    struct Case {
        int timer, period;
        float factor;
    };
    // Full at both ends of a twinkle, half at its middle; a period not drawn
    // yet gives a finite factor.
    for (const Case& c : {Case{100, 100, 1.0f}, Case{50, 100, 0.5f}, Case{49, 100, 0.51f}, Case{0, 100, 1.0f},
                          Case{0, 0, 0.0f}}) {
        const float f = CoinStoreShelf::TwinkleFactor(c.timer, c.period);
        EXPECT_TRUE(std::isfinite(f)) << c.timer << "/" << c.period;
        EXPECT_NEAR(f, c.factor, 1e-4) << c.timer << "/" << c.period;
    }
}

TEST_F(CoinStoreTest, TheThankYouScreenCountsTheCoinsAndGoesOnTowardsTheNextGame) {
    ZorORAre& app = InStore(kStoreFromHub);
    Store().buyCoinResult(2500);
    mStore->Report(4);
    Settle();
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateThankYou);
    ThankYouScreen& thanks = Thanks();
    EXPECT_EQ(thanks.mControl->mCoinsBought, 2500);
    EXPECT_EQ(Nuzo::ThankYouScreenControl::MessageText(2500),
              L"Thank you for your purchase of 2,500 Videzidur Turbo Coins");
    EXPECT_EQ(Nuzo::ThankYouScreenControl::MessageText(-1), L"Thank you for your purchase of  Videzidur Turbo Coins");
    EXPECT_EQ(thanks.mContinueButton->mX, 0);
    EXPECT_EQ(thanks.mContinueButton->mY, 436);
    // The sunburst's turn from a known angle.
    Nuzo::ThankYouScreenControl::fRot = 0.0f;
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(Golden("thank_you.png"), "");
    // The sack stands at the sunburst's foot; the art keeps that foot above
    // the message, so the text is never drawn over the sack.
    const int top = Nuzo::FONT_BIG_TEXT->GetHeight() + 13;
    const int sackFoot = top + Nuzo::IMAGE_SUNBURST->GetHeight() - Nuzo::IMAGE_MONEY_SACK->GetHeight() / 16;
    EXPECT_LE(sackFoot, thanks.mControl->mMessage->mY);
    const int messageTop = thanks.mControl->mY + thanks.mControl->mMessage->mY;
    Nuzo::CapturedFrame shot = mPlatform->View().ReadFrame();
    EXPECT_GT(YellowPixels(shot, 40, messageTop, 280, messageTop + 40), 100) << "the message";

    struct Case {
        const char* name;
        int state;
        bool harvestable;
        int lastOffered, diceRoll;
        int next;
    };
    const Case cases[] = {
        {"from the harvest's store, nothing harvestable", 39, false, 0, 0, 42},
        {"nothing harvestable", 38, false, 6, 0, 34},
        {"harvestable, the last offer", 38, true, 6, 7, 42},
        {"harvestable, no offer: the dice", 38, true, 0, 7, 42},
    };
    for (const Case& c : cases) {
        Enter(c.state);
        mService->harvestable = c.harvestable;
        mService->lastOffered = c.lastOffered;
        mService->diceRoll = c.diceRoll;
        TapWidget(Thanks().mContinueButton);
        Settle();
        EXPECT_EQ(app.mCurrentState, c.next) << c.name;
    }
}

} // namespace
