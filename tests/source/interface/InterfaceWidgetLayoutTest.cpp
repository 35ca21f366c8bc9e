// The screen layout helpers: where each widget lands and where the cursor
// is left, one row per helper call.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "source/interface/InterfaceWidget.h"

namespace Nuzo {
namespace {

// Two widgets 30 and 50 high, a cursor at (10, 100) 200 wide.
TEST(InterfaceWidgetLayoutTest, HelpersPlaceWidgetsAndMoveTheCursor) {
    // The place function receives both widgets and the cursor; the three rectangles, as x, y,
    // width and height, are what must be left afterwards.
    struct Row {
        const char* name;
        std::function<void(Widget&, Widget&, TRect<int>&)> place;
        TRect<int> first;
        TRect<int> second;
        TRect<int> cursor;
    };
    // Rows with one widget expect the second to keep {0, 0, 7, 50}. For two below, the first is 60
    // wide and the second takes the other 140; the row is 50 high, so the first sits at 100 + (50
    // - 30) / 2 = 110.
    const std::vector<Row> rows = {
        {"below",
         [](Widget& a, Widget&, TRect<int>& r) { InterfaceWidget::LayoutWidgetBelow(&a, r); },
         {10, 100, 200, 30},
         {0, 0, 7, 50},
         {10, 130, 200, 0}},
        {"above",
         [](Widget& a, Widget&, TRect<int>& r) { InterfaceWidget::LayoutWidgetAbove(&a, r); },
         {10, 70, 200, 30},
         {0, 0, 7, 50},
         {10, 70, 200, 0}},
        {"below at a custom position",
         [](Widget& a, Widget&, TRect<int>& r) {
             // The 45 is how far the cursor moves, apart from the height of 35: it ends at 145,
             // not 135, and takes over the x and width given here.
             InterfaceWidget::LayoutWidgetBelowCustomPosition(&a, r, 40, 45, 120, 35);
         },
         {40, 100, 120, 35},
         {0, 0, 7, 50},
         {40, 145, 120, 0}},
        {"two below, centred on the taller",
         [](Widget& a, Widget& b, TRect<int>& r) { InterfaceWidget::LayoutWidgetsBelow(&a, 60, &b, r); },
         {10, 110, 60, 30},
         {70, 100, 140, 50},
         {10, 150, 200, 0}},
        {"two above, halves of the row",
         [](Widget& a, Widget& b, TRect<int>& r) { InterfaceWidget::LayoutWidgetsAbove(&a, &b, r); },
         {10, 50, 100, 50},
         {110, 50, 100, 50},
         {10, 50, 200, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Widget first;
        Widget second;
        first.Resize(0, 0, 7, 30);
        second.Resize(0, 0, 7, 50);
        // The height of 12 must come back as 0 from each helper.
        TRect<int> cursor(10, 100, 200, 12);
        row.place(first, second, cursor);
        EXPECT_EQ(first.GetRect(), row.first);
        EXPECT_EQ(second.GetRect(), row.second);
        EXPECT_EQ(cursor, row.cursor);
    }
}

} // namespace
} // namespace Nuzo
