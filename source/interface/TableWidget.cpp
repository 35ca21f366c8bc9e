/*
 * Stacks row rectangles from the top down, hit-tests touches against them and has DrawRow paint
 * those the clip shows. A touch fixes mPressedRow until it ends or is cancelled, while
 * mHighlightRow switches between that row and -1 as the finger leaves and returns. The tap is
 * reported on release, after which both go back to -1.
 */
#include "source/interface/TableWidget.h"

#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

TableWidget::TableWidget(int id, DialogListener* listener) : mId(id), mListener(listener) {}

TableWidget::~TableWidget() = default;

void TableWidget::AddRow(int width, int height) {
    // Rows of heights 40 and 60 get y 0 and 40, and the table ends up 100 high. Its width is that
    // of the row added last.
    const int y = mRows.empty() ? 0 : mRows.back().mY + mRows.back().mHeight;
    mRows.emplace_back(0, y, width, height);
    Resize(0, 0, width, y + height);
}

void TableWidget::ClearRows() {
    mRows.clear();
    if (mPressedRow != -1 || mHighlightRow != -1)
        Unpress();
}

bool TableWidget::InRow(int row, const _Touch* touch) const {
    return mRows[static_cast<size_t>(row)].Contains(TouchCoordinate(touch->mX), TouchCoordinate(touch->mY));
}

void TableWidget::HiliteRow(int) {}

void TableWidget::RowTapped(int row) {
    if (mListener != nullptr)
        mListener->DialogButtonDepress(mId, row);
}

void TableWidget::TouchBegan(_Touch* touch) {
    for (int row = 0; IsRow(row); ++row) {
        if (InRow(row, touch)) {
            mPressedRow = mHighlightRow = row;
            HiliteRow(row);
        }
    }
}

void TableWidget::TouchMoved(_Touch* touch) {
    if (!IsRow(mPressedRow))
        return;
    // Sliding onto a neighbouring row gives -1, not that neighbour.
    const int highlight = InRow(mPressedRow, touch) ? mPressedRow : -1;
    if (highlight == mHighlightRow)
        return;
    mHighlightRow = highlight;
    HiliteRow(mHighlightRow);
}

void TableWidget::Unpress() {
    mPressedRow = mHighlightRow = -1;
    HiliteRow(-1);
}

void TableWidget::TouchEnded(_Touch* touch) {
    if (!IsRow(mPressedRow))
        return;
    // The tap goes out while mPressedRow is still set. RowTapped may call ClearRows, because no
    // row is looked up after it.
    if (InRow(mPressedRow, touch))
        RowTapped(mPressedRow);
    Unpress();
}

void TableWidget::TouchesCanceled() { Unpress(); }

void TableWidget::Draw(Graphics* g) {
    for (int row = 0; IsRow(row); ++row) {
        const TRect<int>& rect = mRows[static_cast<size_t>(row)];
        // A row the clip hides is not drawn at all: its drawing would all be
        // cut, and a long list would still pay for every row's pictures.
        if (!g->Shows(rect))
            continue;
        g->PushState();
        g->Translate(rect.mX, rect.mY);
        DrawRow(row, g, row == mHighlightRow);
        g->PopState();
    }
}

}  // namespace Nuzo
