// Widgets that leave the tree while a finger holds them: whatever pointed at
// them lets go, the touch on them ends as cancelled, and the moves and the
// lift that follow reach no freed widget and fire no button. Run under
// AddressSanitizer, a pointer kept to a freed widget fails these tests.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace Nuzo {
namespace {

using ZrTest::EventLog;
using ZrTest::LoggingWidget;
using ZrTest::TouchStep;

// A list like the coin store's in a scroll area: a 320 x 200 viewport at
// (0, 40) over rows 46 points high, each a row widget with a button at
// (10, 0), 100 x 40, whose id is its row + 2. Rebuild() takes the rows out
// and frees them, as the store does when its products load again, and lays
// new ones in their places.
class RowsInScrollArea {
public:
    static constexpr int kRows = 6;
    static constexpr int kRowHeight = 46;

    RowsInScrollArea() {
        manager.Resize(320, 480);
        scroll.Resize(0, 40, 320, 200);
        list->Resize(0, 0, 320, kRows * kRowHeight);
        scroll.AddWidget(list);
        manager.AddWidget(&scroll);
        AddRows();
    }
    ~RowsInScrollArea() { manager.RemoveAllWidgets(); }

    void Rebuild() {
        for (Row& row : rows)
            list->RemoveWidget(row.widget.get());
        rows.clear();
        AddRows();
    }

    struct Row {
        std::unique_ptr<LoggingWidget> widget;
        std::unique_ptr<ButtonWidget> button;
    };

    EventLog log;
    ZrTest::LoggingButtonListener listener{&log};
    WidgetManager manager{nullptr};
    ScrollWidget scroll;
    Widget* list = new Widget(); // the scroll widget deletes its children
    std::vector<Row> rows;
    int built = 0;

private:
    void AddRows() {
        ++built;
        for (int i = 0; i < kRows; ++i) {
            Row row{std::make_unique<LoggingWidget>(&log, "row" + std::to_string(i) + "." + std::to_string(built), 0,
                                                    i * kRowHeight, 290, kRowHeight),
                    std::make_unique<ButtonWidget>(i + 2, &listener)};
            row.button->Resize(10, 0, 100, 40);
            row.widget->AddWidget(row.button.get());
            list->AddWidget(row.widget.get());
            rows.push_back(std::move(row));
        }
    }
};

struct HeldPress {
    const char* name;
    TouchStep press;
    std::vector<TouchStep> before; // moves before the rows are rebuilt
    std::vector<TouchStep> after;  // moves and the lift after it
    EventLog expected;
};

class PressHeldAcrossARebuildTest : public ::testing::TestWithParam<HeldPress> {};

// Row 1 lies at y 86 to 132 of the screen, its button at x 10 to 110 and
// y 86 to 126.
TEST_P(PressHeldAcrossARebuildTest, FiresNothingAndReachesNoFreedWidget) {
    const HeldPress& row = GetParam();
    RowsInScrollArea tree;
    ZrTest::PlayTouches(tree.manager, {row.press});
    ZrTest::PlayTouches(tree.manager, row.before);
    tree.Rebuild();
    EXPECT_EQ(tree.scroll.mTouchTarget, nullptr);
    ZrTest::PlayTouches(tree.manager, row.after);
    EXPECT_EQ(tree.log, row.expected);
    for (const RowsInScrollArea::Row& fresh : tree.rows) {
        EXPECT_FALSE(fresh.button->mIsDown);
        EXPECT_FALSE(fresh.button->mIsOver);
    }
}

const std::vector<TouchStep> kOnePointMovesAndLift = {
    {'m', 21, 100}, {'m', 21, 101}, {'m', 20, 101}, {'m', 20, 100}, {'e', 20, 100}};

INSTANTIATE_TEST_SUITE_P(
    Presses, PressHeldAcrossARebuildTest,
    ::testing::Values(
        HeldPress{"OnARowsButton", {'b', 20, 100}, {}, kOnePointMovesAndLift, {"press1 3", "press 3"}},
        HeldPress{"OnARowsButtonAfterAMove",
                  {'b', 20, 100},
                  {{'m', 21, 100}},
                  kOnePointMovesAndLift,
                  {"press1 3", "press 3"}},
        // The row itself holds the press beside its button: it hears the
        // cancel while it is still whole.
        HeldPress{"OnARowBesideItsButton",
                  {'b', 200, 100},
                  {},
                  {{'m', 201, 100}, {'e', 201, 100}},
                  {"row1.1 down (200,14) b0 c1", "row1.1 cancel"}},
        // A drag after the rebuild scrolls the list and touches no row.
        HeldPress{"ThenADrag",
                  {'b', 20, 100},
                  {},
                  {{'m', 20, 110}, {'m', 20, 150}, {'e', 20, 150}},
                  {"press1 3", "press 3"}}),
    [](const ::testing::TestParamInfo<HeldPress>& info) { return info.param.name; });

// The tapped widget may lie anywhere under the leaving widget; the scroll
// area lets go of it when its whole list goes, and when the scroll area
// itself leaves the manager with it.
TEST(ScrollAreaLeavingTest, ATapTargetUnderAWidgetThatLeavesIsCancelled) {
    enum class Leaves { List, ScrollArea };
    for (Leaves leaving : {Leaves::List, Leaves::ScrollArea}) {
        SCOPED_TRACE(leaving == Leaves::List ? "the list" : "the scroll area");
        RowsInScrollArea tree;
        ZrTest::PlayTouches(tree.manager, {{'b', 200, 100}});
        if (leaving == Leaves::List)
            tree.scroll.RemoveWidget(tree.list);
        else
            tree.manager.RemoveWidget(&tree.scroll);
        EXPECT_EQ(tree.scroll.mTouchTarget, nullptr);
        EXPECT_EQ(tree.log, (EventLog{"row1.1 down (200,14) b0 c1", "row1.1 cancel"}));
        tree.rows.clear();
        ZrTest::PlayTouches(tree.manager, kOnePointMovesAndLift);
        EXPECT_EQ(tree.log.size(), 2u);
        if (leaving == Leaves::List)
            delete tree.list;
    }
}

// A modal layer that comes over a held press takes the scroll area's
// capture away: the press it passed on ends as cancelled, and the next tap
// in the list goes to the row under it, not to the row held before.
TEST(ScrollAreaLeavingTest, APressTakenAwayByAModalLayerLeavesNoTapTargetBehind) {
    RowsInScrollArea tree;
    Widget sheet;
    sheet.Resize(0, 300, 320, 100);
    tree.manager.AddWidget(&sheet);
    ZrTest::PlayTouches(tree.manager, {{'b', 20, 100}});
    tree.manager.AddBaseModal(&sheet);
    EXPECT_EQ(tree.scroll.mTouchTarget, nullptr);
    EXPECT_FALSE(tree.rows[1].button->mIsDown);
    ZrTest::PlayTouches(tree.manager, {{'e', 20, 100}});
    tree.manager.RemoveBaseModal(&sheet);
    tree.manager.RemoveWidget(&sheet);
    // Row 2's button, at y 132 to 172 of the screen.
    ZrTest::PlayTouches(tree.manager, {{'b', 20, 150}, {'e', 20, 150}});
    EXPECT_EQ(tree.log, (EventLog{"press1 3", "press 3", "press1 4", "press 4", "depress 4"}));
}

// A widget the manager itself holds, freed after it leaves: the press ends
// as cancelled, hover and focus go, and the moves and the lift reach
// nothing.
TEST(ManagerCaptureLeavingTest, APressedWidgetRemovedAndFreedHearsNothingMore) {
    struct Case {
        const char* name;
        bool insidePanel; // the button lies in a panel that leaves, or on the manager
    };
    for (const Case& row : {Case{"button on the manager", false}, Case{"button in a panel that leaves", true}}) {
        SCOPED_TRACE(row.name);
        EventLog log;
        ZrTest::LoggingButtonListener listener(&log);
        WidgetManager manager(nullptr);
        manager.Resize(320, 480);
        auto panel = std::make_unique<LoggingWidget>(&log, "panel", 0, 0, 320, 200);
        auto button = std::make_unique<ButtonWidget>(5, &listener);
        button->Resize(10, 10, 100, 40);
        button->mWantsFocus = true;
        Widget* leaving = button.get();
        if (row.insidePanel) {
            panel->AddWidget(button.get());
            manager.AddWidget(panel.get());
            leaving = panel.get();
        } else {
            manager.AddWidget(button.get());
        }
        ZrTest::PlayTouches(manager, {{'b', 20, 20}, {'m', 21, 20}});
        EXPECT_EQ(manager.mFocusWidget, button.get());

        manager.RemoveWidget(leaving);
        EXPECT_EQ(manager.mTouchWidget, nullptr);
        EXPECT_EQ(manager.mOverWidget, nullptr);
        EXPECT_EQ(manager.mFocusWidget, nullptr);
        EXPECT_FALSE(button->mIsDown);
        EXPECT_FALSE(button->mIsOver);
        button.reset();
        panel.reset();

        ZrTest::PlayTouches(manager, {{'m', 21, 21}, {'m', 20, 21}, {'e', 20, 21}});
        EXPECT_EQ(log, (EventLog{"enter 5", "press1 5", "press 5", "leave 5"}));
    }
}

} // namespace
} // namespace Nuzo
