#pragma once
// The rows of the more-games screen: each a 320 by 100 bar with a banner
// centred on it and a tray over it, drawn full strength while pressed. A
// touch reports a press to the listener as it begins; a release inside the
// row it began on reports that row (the listener's dialog id is the list's
// id, the button id the row).

#include "NuzoAppFramework/widgets/Widget.h"

#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class DialogListener;
class Image;
class SlicedDialog;

class MoreGamesListWidget : public Widget {
public:
    static constexpr int kRowWidth = 320;
    static constexpr int kRowHeight = 100;

    // A row spans the widget's width and kRowHeight from its top, y.
    struct Row {
        int y = 0;
        Image* banner = nullptr; // not owned
        std::unique_ptr<SlicedDialog> background;
        std::unique_ptr<SlicedDialog> tray;
        std::string link;
    };

    MoreGamesListWidget(int id, DialogListener* listener);
    ~MoreGamesListWidget() override;

    void AddRow(Image* banner, const std::string& link);
    std::string GetLinkForRow(int row) const;
    int RowCount() const { return static_cast<int>(mRows.size()); }
    const Row& GetRow(int row) const { return mRows[static_cast<size_t>(row)]; }

    void Draw(Graphics* g) override;
    void TouchBegan(_Touch* touch) override;
    void TouchMoved(_Touch* touch) override;
    void TouchEnded(_Touch* touch) override;
    void TouchesCanceled() override;

    int mId;
    DialogListener* mListener;
    std::vector<Row> mRows;
    int mPressedRow = -1;
    int mHighlightRow = -1;

private:
    bool RowContains(int row, int x, int y) const;
};

} // namespace Nuzo
