/*
 * Lays out and draws a table of products, one widget per row. Adding a row goes through the base
 * table first, which supplies the rectangle that the new row widget takes. Each row creates its
 * own buy button, hands it the caller's listener, and paints its text to the right of that button.
 */
#include "source/onlinescreens/CoinProductList.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/interface/PodCoinBuyButton.h"

namespace Nuzo {

namespace {

constexpr int kButtonX = 10;
constexpr int kTextBaseline = 30;
const Color kPriceColor(255, 255, 0);

} // namespace

CoinProductRow::CoinProductRow(const TRect<int>& rect, const int& buttonId, const std::wstring& description,
                               const std::wstring& price, ButtonListener* listener)
    : mProductDescription(description), mProductPrice(price) {
    Resize(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
    mBuyButton = new PodCoinBuyButton(buttonId, listener);
    mBuyButton->Move(kButtonX, 0);
    AddWidget(mBuyButton);
}

CoinProductRow::~CoinProductRow() { RemoveAllWidgets(true, true); }

void CoinProductRow::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    // The text starts one thirty-second of the button's width beyond its right edge: a button 64
    // wide at x 10 gives 10 + 64 + 2 = 76.
    const int x = mBuyButton->mX + mBuyButton->mWidth + mBuyButton->mWidth / 32;
    const std::wstring lead = mProductDescription + L" for ";
    int leadWidth = 0;
    if (Font* text = FONT_TEXT) {
        g->SetFont(text);
        g->SetColor(Color(255, 255, 255));
        g->DrawString(lead, x, kTextBaseline);
        leadWidth = text->StringWidth(lead);
    }
    if (Font* currency = FONT_CURRENCY) {
        g->SetFont(currency);
        g->SetColor(kPriceColor);
        g->DrawString(mProductPrice, x + leadWidth, kTextBaseline);
    }
    g->SetColorizeImages(false);
}

CoinProductList::CoinProductList(ZorORAre* app, DialogListener* dialogListener, ButtonListener*)
    : TableWidget(kListId, dialogListener), mApp(app) {}

// The widget tree deletes the rows; the list only forgets them.
CoinProductList::~CoinProductList() { mRows.clear(); }

void CoinProductList::AddRow(int width, int height, const int& buttonId, const std::wstring& description,
                             const std::wstring& price, ButtonListener* listener) {
    // The base table must grow first, because the rectangle is looked up by the index of its last
    // row. TableWidget::mRows is the base's own row list, hidden here by the vector of widgets.
    TableWidget::AddRow(width, height);
    auto* row = new CoinProductRow(GetRowRect(static_cast<int>(TableWidget::mRows.size()) - 1), buttonId, description,
                                   price, listener);
    AddWidget(row);
    mRows.push_back(row);
}

} // namespace Nuzo
