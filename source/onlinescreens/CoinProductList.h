#pragma once
// The coin store's scrolling list: one row per coin product, each with a buy
// button and the product's description and price as the coin store gives
// them. Taps on the buy buttons go to the button listener under id
// product + 2; the rows draw themselves, so the table draws nothing.

#include "source/interface/InterfaceControl.h"
#include "source/interface/TableWidget.h"

#include <string>
#include <vector>

namespace Nuzo {

class ButtonListener;
class PodCoinBuyButton;
class ZorORAre;

class CoinProductRow : public InterfaceControl {
public:
    CoinProductRow(const TRect<int>& rect, const int& buttonId, const std::wstring& description,
                   const std::wstring& price, ButtonListener* listener);
    ~CoinProductRow() override;

    void Draw(Graphics* g) override;

    PodCoinBuyButton* mBuyButton = nullptr;
    std::wstring mProductDescription;
    std::wstring mProductPrice;
};

class CoinProductList : public TableWidget {
public:
    static constexpr int kListId = 1;

    CoinProductList(ZorORAre* app, DialogListener* dialogListener, ButtonListener* buttonListener);
    ~CoinProductList() override;

    void AddRow(int width, int height, const int& buttonId, const std::wstring& description, const std::wstring& price,
                ButtonListener* listener);
    void DrawRow(int, Graphics*, bool) override {}

    ZorORAre* mApp;
    std::vector<CoinProductRow*> mRows;
};

} // namespace Nuzo
