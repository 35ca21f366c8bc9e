/*
 * Checks how a container orders, owns and walks its child widgets, and how a manager at the root
 * carries updates and notices down the tree. Table rows build a small tree, change it and compare
 * either the list order or a shared event log with the expected one. The list runs from bottom to
 * top, and the update pass follows it. Later tests change the list from inside a widget's own
 * update, where the pass must neither skip nor repeat a widget. Most widgets are owned by the
 * test, so they are unlinked before they or the manager go away.
 */
#include "NuzoAppFramework/widgets/WidgetContainer.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"

namespace {

using Nuzo::Widget;
using Nuzo::WidgetManager;
using ZrTest::EventLog;
using ZrTest::LoggingWidget;

// Names of the children in list order, bottom first.
std::string Order(Nuzo::WidgetContainer& container) {
    // The cast below relies on every child being a LoggingWidget, so this helper must not be used
    // on a container holding other widgets.
    std::string order;
    for (Widget* child : container.mWidgets)
        order += static_cast<LoggingWidget*>(child)->mName;
    return order;
}

// ---------------------------------------------------------------------------
// Z-order

struct ZOrderCase {
    const char* name;
    std::vector<int> zOrders;    // widgets "a", "b", ... added in this order
    char reorder;                // 'f' front, 'k' back, 'b' behind, 'i' in front, 0 none
    char moved;                  // the widget reordered
    char reference;              // the reference widget of behind / in front
    const char* expectedOrder;
};

// Each row gets a fresh container, so no order carries over from one row to the next.
class WidgetZOrderTest : public ::testing::TestWithParam<ZOrderCase> {};

TEST_P(WidgetZOrderTest, KeepsChildrenSortedByZOrder) {
    const ZOrderCase& row = GetParam();
    // Declared before the widgets, so they are destroyed first, while the parent they are still
    // linked to exists.
    Nuzo::WidgetContainer container;
    std::vector<std::unique_ptr<LoggingWidget>> widgets;
    for (size_t i = 0; i < row.zOrders.size(); ++i) {
        // Names follow the order of adding, 'a' + 0 being "a" and 'a' + 2 being "c". The null log
        // keeps the widgets silent.
        widgets.push_back(std::make_unique<LoggingWidget>(nullptr, std::string(1, static_cast<char>('a' + i))));
        // Set before adding, because AddWidget picks the place in the list by this value.
        widgets.back()->mZOrder = row.zOrders[i];
        container.AddWidget(widgets.back().get());
    }
    // Finds a widget by its name, 'c' - 'a' = 2. This stays right after a reorder, since this
    // vector keeps the order of adding and only the container's list changes.
    auto widget = [&](char name) { return widgets[static_cast<size_t>(name - 'a')].get(); };
    switch (row.reorder) {
    case 'f': container.BringToFront(widget(row.moved)); break;
    case 'k': container.BringToBack(widget(row.moved)); break;
    case 'b': container.PutBehind(widget(row.moved), widget(row.reference)); break;
    case 'i': container.PutInfront(widget(row.moved), widget(row.reference)); break;
    default: break;
    }
    EXPECT_EQ(Order(container), row.expectedOrder);
}

// Reordering works only among equal z-orders. With {0, 10, 10}, sending c to the back stops above
// a, giving "acb"; with {0, 0, 9}, bringing a to the front stops below c, giving "bac". A newly
// added widget goes above its equals but below higher ones, so {0, 10, 0} gives "acb". The last
// row names a as its own reference, and a ends on top.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetZOrderTest,
    ::testing::Values(ZOrderCase{"NewerEqualGoesAboveButBelowHigher", {0, 10, 0}, 0, 0, 0, "acb"},
                      ZOrderCase{"LowerGoesToFront", {5, 5, 1}, 0, 0, 0, "cab"},
                      ZOrderCase{"HigherGoesOnTop", {1, 2, 3}, 0, 0, 0, "abc"},
                      ZOrderCase{"BackStaysAboveLowerZ", {0, 10, 10}, 'k', 'c', 0, "acb"},
                      ZOrderCase{"BackAmongEquals", {0, 0, 0}, 'k', 'c', 0, "cab"},
                      ZOrderCase{"FrontAmongEquals", {0, 0, 0}, 'f', 'a', 0, "bca"},
                      ZOrderCase{"FrontStaysBelowHigherZ", {0, 0, 9}, 'f', 'a', 0, "bac"},
                      ZOrderCase{"BehindEqual", {0, 0, 0}, 'b', 'c', 'b', "acb"},
                      ZOrderCase{"InfrontEqual", {0, 0, 0}, 'i', 'a', 'b', "bac"},
                      ZOrderCase{"BehindCannotCrossLowerZ", {0, 5, 5}, 'b', 'c', 'a', "acb"},
                      ZOrderCase{"InfrontOfNonChildGoesOnTop", {0, 0}, 'i', 'a', 'a', "ba"}),
    [](const ::testing::TestParamInfo<ZOrderCase>& info) { return info.param.name; });

TEST(WidgetContainerTest, AddingAChildTwiceKeepsOneEntry) {
    Nuzo::WidgetContainer container;
    LoggingWidget a(nullptr, "a");
    container.AddWidget(&a);
    container.AddWidget(&a);
    // A second entry would make every walk of the list meet the widget twice.
    EXPECT_EQ(container.mWidgets.size(), 1u);
    container.RemoveWidget(&a);
}

TEST(WidgetContainerTest, AddingToAnotherParentMovesTheWidget) {
    Nuzo::WidgetContainer first;
    Nuzo::WidgetContainer second;
    LoggingWidget a(nullptr, "a");
    first.AddWidget(&a);
    // A widget has one mParent, so joining the second container must also take it out of the first
    // one's list.
    second.AddWidget(&a);
    EXPECT_FALSE(first.HasWidget(&a));
    EXPECT_TRUE(second.HasWidget(&a));
    EXPECT_EQ(a.mParent, &second);
}

TEST(WidgetContainerTest, DeletingAWidgetStillInItsParentUnlinksIt) {
    WidgetManager manager(nullptr);
    auto widget = std::make_unique<LoggingWidget>(nullptr, "a", 0, 0, 10, 10);
    manager.AddWidget(widget.get());
    manager.SetFocus(widget.get());
    // The manager holds two plain pointers to the widget, in its list and as the focus. Destroying
    // the widget must clear both, or the next frame or focus change would use freed memory.
    widget.reset();
    EXPECT_TRUE(manager.mWidgets.empty());
    EXPECT_EQ(manager.mFocusWidget, nullptr);
}

TEST(WidgetContainerTest, WidgetsOutlivingTheirManagerNoLongerPointAtIt) {
    // The application base deletes its manager while the game still owns its screens.
    LoggingWidget screen(nullptr, "s", 0, 0, 10, 10);
    LoggingWidget control(nullptr, "c", 0, 0, 5, 5);
    screen.AddWidget(&control);
    {
        // The block ends the manager's life while both widgets live on.
        WidgetManager manager(nullptr);
        manager.AddWidget(&screen);
        // The control was added to the screen before there was a manager, so adding the screen
        // must hand the manager on to the whole subtree.
        EXPECT_EQ(control.mWidgetManager, &manager);
    }
    EXPECT_EQ(screen.mParent, nullptr);
    EXPECT_EQ(screen.mWidgetManager, nullptr);
    EXPECT_EQ(control.mWidgetManager, nullptr);
    // No expectation follows: these calls pass by running without reaching for the destroyed
    // manager.
    screen.SetVisible(false);
    control.SetDisabled(true);
}

TEST(WidgetContainerTest, RemoveAllWidgetsDeletesTheWholeSubtreeWhenAsked) {
    Nuzo::WidgetContainer container;
    // Both widgets come from new because the container is to delete them; a local widget here
    // would be deleted wrongly.
    auto* parent = new LoggingWidget(nullptr, "p");
    parent->AddWidget(new LoggingWidget(nullptr, "c"));
    container.AddWidget(parent);
    container.RemoveAllWidgets(true, true); // leak checkers see anything left behind
    EXPECT_TRUE(container.mWidgets.empty());
}

TEST(WidgetContainerTest, AbsolutePositionAddsEveryAncestor) {
    WidgetManager manager(nullptr);
    LoggingWidget outer(nullptr, "o", 10, 20, 100, 100);
    LoggingWidget inner(nullptr, "i", 3, 4, 10, 10);
    outer.AddWidget(&inner);
    manager.AddWidget(&outer);
    // The position is the sum along the parents: 10 + 3 = 13 and 20 + 4 = 24.
    EXPECT_EQ(inner.GetAbsPos(), Nuzo::TPoint<int>(13, 24));
    manager.RemoveWidget(&outer);
}

TEST(WidgetContainerTest, IsBelowWalksDepthFirstInListOrder) {
    Nuzo::WidgetContainer root;
    LoggingWidget a(nullptr, "a");
    LoggingWidget a1(nullptr, "a1");
    LoggingWidget b(nullptr, "b");
    LoggingWidget outside(nullptr, "x");
    LoggingWidget outside2(nullptr, "y");
    a.AddWidget(&a1);
    root.AddWidget(&a);
    root.AddWidget(&b);
    // The walk visits a, a1, b, a parent before its children, and whichever of the two widgets is
    // met first is the lower one. So a1 is below b although they sit at different depths.
    EXPECT_TRUE(root.IsBelow(&a, &a1));
    EXPECT_TRUE(root.IsBelow(&a1, &b));
    EXPECT_FALSE(root.IsBelow(&b, &a1));
    // A widget outside the tree is never met, so a is found first and the answer is true. With
    // both outside, nothing is found and the answer is false.
    EXPECT_TRUE(root.IsBelow(&a, &outside));
    EXPECT_FALSE(root.IsBelow(&outside, &outside2));
}

TEST(WidgetContainerTest, ForwardsOrientationAndKeyboardToEveryChild) {
    struct Listening : LoggingWidget {
        using LoggingWidget::LoggingWidget;
        void InterfaceOrientationChanged(Nuzo::UI_ORIENTATION o) override {
            // Written before the base call that passes the notice on to the children, which puts
            // the parent's line ahead of the child's in the log.
            Write("orientation " + std::to_string(o));
            LoggingWidget::InterfaceOrientationChanged(o);
        }
        void KeyboardDidShow(Nuzo::TRect<int>& r) override {
            Write("keyboard " + std::to_string(r.mY));
            LoggingWidget::KeyboardDidShow(r);
        }
    };
    EventLog log;
    WidgetManager manager(nullptr);
    Listening parent(&log, "p");
    Listening child(&log, "c");
    parent.AddWidget(&child);
    manager.AddWidget(&parent);
    manager.InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
    // Only the top edge, 263, is logged.
    Nuzo::TRect<int> keyboard(0, 263, 320, 216);
    manager.KeyboardDidShow(keyboard);
    EXPECT_EQ(log, (EventLog{"p orientation 3", "c orientation 3", "p keyboard 263", "c keyboard 263"}));
    manager.RemoveWidget(&parent);
}

// ---------------------------------------------------------------------------
// Changing the tree during the update pass

class WidgetUpdatePassTest : public ::testing::Test {
protected:
    // All four widgets have the same z-order, so the list order is the order of adding: a, b, c,
    // d.
    WidgetUpdatePassTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            widgets.push_back(std::make_unique<LoggingWidget>(&log, name));
            manager.AddWidget(widgets.back().get());
        }
    }
    ~WidgetUpdatePassTest() override {
        // Unlinks every widget while the manager is still alive. A test may have removed some
        // already, so removing a widget that is no longer a child has to be harmless.
        for (auto& widget : widgets)
            manager.RemoveWidget(widget.get());
    }
    LoggingWidget& W(char name) { return *widgets[static_cast<size_t>(name - 'a')]; }

    // The log comes first because the widgets write to it and must be destroyed before it.
    EventLog log;
    WidgetManager manager{nullptr};
    std::vector<std::unique_ptr<LoggingWidget>> widgets;
};

TEST_F(WidgetUpdatePassTest, EveryWidgetUpdatesOncePerFrameInListOrder) {
    manager.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"a update", "b update", "c update", "d update"}));
}

TEST_F(WidgetUpdatePassTest, RemovalsDuringTheUpdateSkipOrRepeatNothing) {
    struct Case {
        const char* name;
        char actor;
        std::vector<char> removed;
        EventLog expected;
    };
    // A widget logs its update before running its action, so one that removes itself still
    // appears. When b removes itself and c, the pass goes on with d; when a removes everyone,
    // nothing follows a.
    const std::vector<Case> cases = {
        {"itself", 'b', {'b'}, {"a update", "b update", "c update", "d update"}},
        {"next sibling", 'b', {'c'}, {"a update", "b update", "d update"}},
        {"previous sibling", 'b', {'a'}, {"a update", "b update", "c update", "d update"}},
        {"itself and the next", 'b', {'b', 'c'}, {"a update", "b update", "d update"}},
        {"the last one", 'd', {'d'}, {"a update", "b update", "c update", "d update"}},
        {"everyone", 'a', {'a', 'b', 'c', 'd'}, {"a update"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Removing and adding each widget in turn brings the list back to a, b, c, d whatever the
        // previous row removed, and clears that row's action.
        for (auto& widget : widgets) {
            manager.RemoveWidget(widget.get());
            widget->mOnUpdate = nullptr;
            manager.AddWidget(widget.get());
        }
        // The row is captured by copy, since the last action stays on its widget after the loop
        // and the table are gone.
        W(row.actor).mOnUpdate = [&, row] {
            for (char name : row.removed)
                manager.RemoveWidget(&W(name));
        };
        log.clear();
        manager.UpdateFrame();
        EXPECT_EQ(log, row.expected);
    }
}

TEST_F(WidgetUpdatePassTest, BringingTheCurrentWidgetToFrontUpdatesItOnlyOnce) {
    // The move puts b after d, where a plain walk of the list would meet it a second time.
    W('b').mOnUpdate = [this] { manager.BringToFront(&W('b')); };
    manager.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"a update", "b update", "c update", "d update"}));
    EXPECT_EQ(Order(manager), "acdb");
}

TEST_F(WidgetUpdatePassTest, AWidgetAddedDuringTheUpdateRunsInTheSameFrame) {
    LoggingWidget late(&log, "e");
    // The new widget lands at the end of the list, ahead of the running pass, which therefore
    // still reaches it.
    W('a').mOnUpdate = [&] { manager.AddWidget(&late); };
    manager.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"a update", "b update", "c update", "d update", "e update"}));
    // The widget is local to this test, so it leaves the manager before it is destroyed.
    manager.RemoveWidget(&late);
}

TEST_F(WidgetUpdatePassTest, RestartingTheUpdateFromInsideEndsTheOuterPassSafely) {
    bool restarted = false;
    W('b').mOnUpdate = [&] {
        if (!restarted) {
            // Set before the nested call; otherwise b would restart the pass without end.
            restarted = true;
            manager.UpdateFrame();
        }
    };
    manager.UpdateFrame();
    // The outer pass logs a and b, the inner one a, b, c and d. The outer pass then stops, so c
    // and d are not updated twice in the frame.
    EXPECT_EQ(log, (EventLog{"a update", "b update", "a update", "b update", "c update", "d update"}));
}

TEST_F(WidgetUpdatePassTest, HiddenWidgetsAreUpdatedButFlagsCanStopUpdates) {
    W('a').SetVisible(false);
    // Takes the update flag away from b alone; its siblings go on updating. Being hidden does not
    // have that effect, so a still logs.
    W('b').mFlagsMod = Nuzo::FlagsMod(0, Nuzo::WIDGET_FLAG_UPDATE);
    manager.UpdateFrame();
    EXPECT_EQ(log, (EventLog{"a update", "c update", "d update"}));
}

} // namespace
