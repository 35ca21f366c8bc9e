// Scripted touch sequences through the widget tree for each kind of toolkit
// widget, each giving the listener events it must produce.

#include <gtest/gtest.h>

#include <memory>

#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/interface/TableWidget.h"
#include "tests/NuzoAppFramework/widgets/WidgetEventLog.h"
#include "tests/source/interface/SizedTestImage.h"

namespace Nuzo {
namespace {

using ZrTest::EventLog;
using ZrTest::TouchStep;

enum class Kind { Pod, DisabledPod, SlidingPod, Table };

// A table that logs its highlight changes; its taps reach the listener.
class LoggingTable : public TableWidget {
public:
    LoggingTable(EventLog* log, DialogListener* listener) : TableWidget(9, listener), mLog(log) {}
    void DrawRow(int, Graphics*, bool) override {}
    void HiliteRow(int row) override { mLog->push_back("hilite " + std::to_string(row)); }
    EventLog* mLog;
};

class LoggingDialogListener : public DialogListener {
public:
    explicit LoggingDialogListener(EventLog* log) : mLog(log) {}
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mLog->push_back("tap " + std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    EventLog* mLog;
};

// One toolkit widget of the kind in a 320 x 480 tree. The pod button (id 7)
// lies at (20, 20), 130 x 50. The table (id 9) lies at (10, 100): row 0 is
// 100 x 50, rows 1 and 2 are 300 x 50.
class KindTree {
public:
    explicit KindTree(Kind kind) {
        manager.Resize(320, 480);
        if (kind == Kind::Table) {
            table.AddRow(100, 50);
            table.AddRow(300, 50);
            table.AddRow(300, 50);
            table.Move(10, 100);
            manager.AddWidget(&table);
            return;
        }
        pod.Move(20, 20);
        manager.AddWidget(&pod);
        if (kind == Kind::DisabledPod)
            pod.SetDisabled(true);
        if (kind == Kind::SlidingPod)
            pod.SlideIn(TRANSITION_SUBTYPE_LEFT, 0.0f, 0.25f);
    }
    ~KindTree() { manager.RemoveAllWidgets(); }

    EventLog log;
    ZrTest::LoggingButtonListener listener{&log};
    LoggingDialogListener dialogListener{&log};
    LoggingTable table{&log, &dialogListener};
    WidgetManager manager{nullptr};
    std::unique_ptr<Image> strip = ZrTest::SizedImage(120, 40);
    std::unique_ptr<Image> ring = ZrTest::SizedImage(130, 50);
    PodSmallButton pod{7, strip.get(), ring.get(), 0, L"", &listener};
};

struct TouchSequence {
    const char* name;
    Kind kind;
    std::vector<TouchStep> touches;
    EventLog expected;
};

class ToolkitTouchTest : public ::testing::TestWithParam<TouchSequence> {};

TEST_P(ToolkitTouchTest, GivesTheListenerEvents) {
    const TouchSequence& row = GetParam();
    KindTree tree(row.kind);
    ZrTest::PlayTouches(tree.manager, row.touches);
    EXPECT_EQ(tree.log, row.expected);
}

const EventLog kPodTap = {"enter 7", "press1 7", "press 7", "depress 7", "leave 7"};

INSTANTIATE_TEST_SUITE_P(
    Sequences, ToolkitTouchTest,
    ::testing::Values(
        TouchSequence{"PodTap", Kind::Pod, {{'b', 30, 30}, {'e', 30, 30}}, kPodTap},
        TouchSequence{"PodDragOffAndBack",
                      Kind::Pod,
                      {{'b', 30, 30}, {'m', 30, 100}, {'m', 40, 40}, {'e', 40, 40}},
                      {"enter 7", "press1 7", "press 7", "leave 7", "enter 7", "depress 7", "leave 7"}},
        TouchSequence{"PodReleaseOutside",
                      Kind::Pod,
                      {{'b', 30, 30}, {'m', 200, 30}, {'e', 200, 30}},
                      {"enter 7", "press1 7", "press 7", "leave 7"}},
        TouchSequence{"PodDisabled", Kind::DisabledPod, {{'b', 30, 30}, {'e', 30, 30}}, {}},
        // While it slides the finger is over it, but it takes no press.
        TouchSequence{
            "PodSlidingIgnoresTaps", Kind::SlidingPod, {{'b', 30, 30}, {'e', 30, 30}}, {"enter 7", "leave 7"}},
        TouchSequence{"TableTap", Kind::Table, {{'b', 20, 160}, {'e', 20, 160}}, {"hilite 1", "tap 9 1", "hilite -1"}},
        TouchSequence{"TableDragOffAndBack",
                      Kind::Table,
                      {{'b', 20, 160}, {'m', 20, 230}, {'m', 20, 240}, {'m', 30, 170}, {'e', 30, 170}},
                      {"hilite 1", "hilite -1", "hilite 1", "tap 9 1", "hilite -1"}},
        TouchSequence{"TableEndsInAnotherRow",
                      Kind::Table,
                      {{'b', 20, 160}, {'m', 20, 210}, {'e', 20, 210}},
                      {"hilite 1", "hilite -1", "hilite -1"}},
        TouchSequence{
            "TableBeginsOutsideEveryRow", Kind::Table, {{'b', 200, 110}, {'m', 20, 160}, {'e', 20, 160}}, {}}),
    [](const ::testing::TestParamInfo<TouchSequence>& info) { return info.param.name; });

// Rows rebuilt while a finger holds one (as the coin store's list is when
// its products load again): the press ends as cancelled, so the lift on the
// new row in its place reports no tap. The table lies on the manager, or is
// the client of a scroll area that passes the tap on to it.
TEST(TableRebuildTest, APressHeldAcrossARebuildReportsNoTap) {
    for (bool inScrollArea : {false, true}) {
        SCOPED_TRACE(inScrollArea ? "in a scroll area" : "on the manager");
        KindTree tree(Kind::Table);
        ScrollWidget scroll;
        if (inScrollArea) {
            tree.manager.RemoveWidget(&tree.table);
            scroll.Resize(0, 100, 320, 100);
            scroll.AddWidget(&tree.table);
            tree.manager.AddWidget(&scroll);
        }
        ZrTest::PlayTouches(tree.manager, {{'b', 20, 160}, {'m', 21, 160}});
        tree.table.ClearRows();
        for (int width : {100, 300, 300})
            tree.table.AddRow(width, 50);
        if (!inScrollArea)
            tree.table.Move(10, 100); // the rows' resize put it at (0, 0)
        EXPECT_EQ(tree.table.mPressedRow, -1);
        ZrTest::PlayTouches(tree.manager, {{'m', 21, 161}, {'m', 20, 161}, {'e', 20, 160}});
        EXPECT_EQ(tree.log, (EventLog{"hilite 1", "hilite -1"}));
        if (inScrollArea) {
            tree.manager.RemoveWidget(&scroll);
            scroll.RemoveWidget(&tree.table);
        }
    }
}

}  // namespace
}  // namespace Nuzo
