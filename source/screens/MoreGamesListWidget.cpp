/*
 * Stacks banner rows from top to bottom, draws them and turns touches into listener calls. AddRow
 * puts a row under the last one and grows the widget to fit. mPressedRow keeps the row a touch
 * began on until the touch ends or is cancelled, while mHighlightRow drops to -1 whenever the
 * finger is off that row. The row index reported on release is the one GetLinkForRow takes.
 */
#include "source/screens/MoreGamesListWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/Touch.h"
#include "source/interface/SlicedDialog.h"

namespace Nuzo {

MoreGamesListWidget::MoreGamesListWidget(int id, DialogListener* listener) : mId(id), mListener(listener) {}

MoreGamesListWidget::~MoreGamesListWidget() = default;

void MoreGamesListWidget::AddRow(Image* banner, const std::string& link) {
    Row row;
    // The count before the push is the new row's index: the third row gets y = 200 and makes the
    // widget 300 high.
    row.y = RowCount() * kRowHeight;
    row.banner = banner;
    row.link = link;
    row.background = std::make_unique<SlicedDialog>(IMAGE_MORE_GAMES_BG_SIDE, nullptr, IMAGE_MORE_GAMES_BG_FILL);
    row.background->Resize(0, 0, kRowWidth, kRowHeight);
    row.tray = std::make_unique<SlicedDialog>(IMAGE_MORE_GAMES_TRAY_OV_SIDE, nullptr, IMAGE_MORE_GAMES_TRAY_OV_FILL);
    row.tray->Resize(0, 0, kRowWidth,
                     IMAGE_MORE_GAMES_TRAY_OV_SIDE != nullptr ? IMAGE_MORE_GAMES_TRAY_OV_SIDE->GetHeight() : 0);
    const int bottom = row.y + kRowHeight;
    mRows.push_back(std::move(row));
    Widget::Resize(mX, mY, mWidth, bottom);
}

// An index outside the list gives an empty link; GetRow and RowContains have no such test and need
// a valid index.
std::string MoreGamesListWidget::GetLinkForRow(int row) const {
    return row >= 0 && row < RowCount() ? mRows[static_cast<size_t>(row)].link : std::string();
}

bool MoreGamesListWidget::RowContains(int row, int x, int y) const {
    const int top = mRows[static_cast<size_t>(row)].y;
    // The lower edge is excluded, so y = 100 belongs to the second row alone and a point never
    // falls in two rows.
    return x >= 0 && x < mWidth && y >= top && y < top + kRowHeight;
}

void MoreGamesListWidget::Draw(Graphics* g) {
    for (size_t i = 0; i < mRows.size(); ++i) {
        const Row& row = mRows[i];
        g->SetColorizeImages(false);
        // The sum is cut to a whole number: a row at 200 draws its bar at 206.
        row.background->DrawThreeSliced(g, 0, static_cast<int>(row.y + 6.5));
        if (row.banner != nullptr)
            g->DrawImage(row.banner, (mWidth - row.banner->GetWidth()) / 2,
                         row.y + (kRowHeight - row.banner->GetHeight()) / 2);
        const bool highlighted = static_cast<int>(i) == mHighlightRow;
        // Colourising makes the half-strength colour below take effect; the highlighted row's tray
        // is drawn as it is.
        g->SetColorizeImages(!highlighted);
        g->SetColor(Color(255, 255, 255, highlighted ? 255 : 127));
        row.tray->DrawThreeSliced(g, 0, row.y);
        g->SetColorizeImages(false);
    }
}

void MoreGamesListWidget::TouchBegan(_Touch* touch) {
    // Sent before the row is looked up, so the button id is the earlier mPressedRow, which is -1
    // once a touch has ended or been cancelled.
    if (mListener != nullptr) mListener->DialogButtonPress(mId, mPressedRow);
    const TPoint<int> at(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY));
    for (int i = 0; i < RowCount(); ++i)
        if (RowContains(i, at.mX, at.mY)) mPressedRow = mHighlightRow = i;
}

void MoreGamesListWidget::TouchMoved(_Touch* touch) {
    if (mPressedRow < 0) return;
    const TPoint<int> at(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY));
    // mPressedRow stays, so sliding back onto the row lights it again.
    mHighlightRow = RowContains(mPressedRow, at.mX, at.mY) ? mPressedRow : -1;
}

void MoreGamesListWidget::TouchEnded(_Touch* touch) {
    const TPoint<int> at(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY));
    const int pressed = mPressedRow;
    // Cleared before the listener is called, so it finds the list at rest; the row is kept in a
    // local for the report.
    mPressedRow = mHighlightRow = -1;
    if (pressed >= 0 && RowContains(pressed, at.mX, at.mY) && mListener != nullptr)
        mListener->DialogButtonDepress(mId, pressed);
}

void MoreGamesListWidget::TouchesCanceled() { mPressedRow = mHighlightRow = -1; }

} // namespace Nuzo
