// A table draws the rows its clip shows and no other, so a long list costs
// the rows on screen only.
#include <gtest/gtest.h>

#include <vector>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/interface/TableWidget.h"

namespace Nuzo {
namespace {

class RowLog : public TableWidget {
public:
    RowLog() : TableWidget(1, nullptr) {}
    void DrawRow(int row, Graphics*, bool) override { drawn.push_back(row); }
    std::vector<int> drawn;
};

TEST(TableWidgetDraw, DrawsOnlyTheRowsItsClipShows) {
    struct Case {
        const char* what;
        int scrolled;   // the table moved up by this much
        TRect<int> clip;
        std::vector<int> rows;
    } cases[] = {
        {"the top", 0, TRect<int>(0, 0, 320, 120), {0, 1, 2}},
        {"scrolled into a window", 130, TRect<int>(0, 95, 320, 100), {4, 5, 6}},
        {"rows only touching the clip's edges", 0, TRect<int>(0, 100, 320, 50), {2}},
        {"beside the clip", 0, TRect<int>(400, 0, 50, 480), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowLog table;
        for (int row = 0; row < 10; ++row) table.AddRow(300, 50);
        Graphics g(nullptr);
        g.Translate(0, -c.scrolled);
        g.mClipRect = c.clip;
        table.Draw(&g);
        EXPECT_EQ(table.drawn, c.rows);
    }
}

} // namespace
} // namespace Nuzo
