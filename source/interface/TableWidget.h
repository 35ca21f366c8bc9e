#pragma once
// The base of the game's touch lists: a vertical stack of row rectangles
// that a derived class draws row by row, a highlight on the pressed row that
// follows the finger, and a tap reported to the dialog listener (the table's
// id, the row) when a touch ends on the row where it began.

#include <vector>

#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class TableWidget : public Widget {
public:
    TableWidget(int id, DialogListener* listener);
    ~TableWidget() override;

    void Draw(Graphics* g) override;
    void TouchBegan(_Touch* touch) override;
    void TouchMoved(_Touch* touch) override;
    void TouchEnded(_Touch* touch) override;
    void TouchesCanceled() override;

    // One row, with the graphics' origin at the row's top-left corner.
    virtual void DrawRow(int row, Graphics* g, bool highlighted) = 0;
    // The highlighted row, or -1, whenever it changes or a touch ends.
    virtual void HiliteRow(int row);
    virtual void RowTapped(int row);

    // Appends a row below the last one; the table takes the row's width and
    // the total height, at (0, 0).
    void AddRow(int width, int height);
    // Takes every row away for a rebuild. A touch pressed on one of them
    // ends as cancelled: the row it began on is gone, so whatever row comes
    // to lie under the finger is never reported as tapped.
    void ClearRows();
    const TRect<int>& GetRowRect(int row) const { return mRows.at(static_cast<size_t>(row)); }

    int mId;
    DialogListener* mListener;  // not owned
    std::vector<TRect<int>> mRows;
    int mPressedRow = -1;
    int mHighlightRow = -1;

private:
    bool IsRow(int row) const { return row >= 0 && static_cast<size_t>(row) < mRows.size(); }
    bool InRow(int row, const _Touch* touch) const;
    void Unpress();
};

}  // namespace Nuzo
