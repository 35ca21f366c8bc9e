/*
 * Records what a widget tree does as plain strings, so that a test can compare a whole sequence of
 * events with one expected list. Widgets and button listeners given the same log write to it in
 * the order they are called, which shows the order between objects as well. Tests drive the tree
 * through a manager, by frames or by scripted touches, and read the log afterwards. The log
 * belongs to the test and must outlive the objects writing to it.
 */
#pragma once
// Test helpers for the widget tree: a widget and a button listener that
// write what happens to them into one shared log, and touch scripting.

#include <functional>
#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace ZrTest {

using EventLog = std::vector<std::string>;

// A widget that logs its hooks as "<name> <event>" and can run a scripted
// action from inside its Update.
class LoggingWidget : public Nuzo::Widget {
public:
    // A null log makes the widget silent, for tests that need only its name, place or links.
    LoggingWidget(EventLog* log, std::string name, int x = 0, int y = 0, int width = 0, int height = 0)
        : mLog(log), mName(std::move(name)) {
        Resize(x, y, width, height);
    }

    using Nuzo::Widget::MouseDown;
    using Nuzo::Widget::MouseUp;
    using Nuzo::Widget::Resize;

    void Update() override {
        Nuzo::Widget::Update();
        Write("update");
        // Runs last, after the event is logged, so an action that removes this widget or restarts
        // the pass cannot lose its entry.
        if (mOnUpdate)
            mOnUpdate();
    }
    void Draw(Nuzo::Graphics*) override { Write("draw"); }
    void DrawOverlay(Nuzo::Graphics*, int priority) override { Write("overlay " + std::to_string(priority)); }
    void MouseEnter() override { Write("enter"); }
    void MouseLeave() override { Write("leave"); }
    void MouseDown(int x, int y, int button, int clicks) override {
        Write("down " + Point(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    void MouseUp(int x, int y, int button, int clicks) override {
        Write("up " + Point(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    void MouseDrag(int x, int y) override { Write("drag " + Point(x, y)); }
    void TouchesCanceled() override { Write("cancel"); }
    void GotFocus() override {
        // The base hook runs first, so the widget's own focus state is settled before the event is
        // logged.
        Nuzo::Widget::GotFocus();
        Write("gotfocus");
    }
    void LostFocus() override {
        Nuzo::Widget::LostFocus();
        Write("lostfocus");
    }
    // Without a predicate every point counts as visible; setting one lets a test leave holes in
    // the widget.
    bool IsPointVisible(int x, int y) override { return mPointVisible ? mPointVisible(x, y) : true; }

    void Write(const std::string& event) {
        if (mLog != nullptr)
            mLog->push_back(mName + " " + event);
    }
    static std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

    EventLog* mLog;
    std::string mName;
    std::function<void()> mOnUpdate;
    std::function<bool(int, int)> mPointVisible;
};

// Logs every button event but moves and hold ticks, which are counted.
class LoggingButtonListener : public Nuzo::ButtonListener {
public:
    // The log must not be null, because this class writes to it unchecked, unlike LoggingWidget.
    explicit LoggingButtonListener(EventLog* log) : mLog(log) {}

    void ButtonPress(int id) override { Write("press", id); }
    void ButtonPress(int id, int clickCount) override {
        Write("press" + std::to_string(clickCount), id);
        // The base version passes the press on to the overload without a count, so one press of
        // button 5 logs "press1 5" and then "press 5".
        Nuzo::ButtonListener::ButtonPress(id, clickCount);
    }
    void ButtonDepress(int id) override { Write("depress", id); }
    // Ticks and moves are counted so that their number, which depends on the frames and steps
    // played, does not clutter the expected logs.
    void ButtonDownTick(int) override { ++mDownTicks; }
    void ButtonMouseEnter(int id) override { Write("enter", id); }
    void ButtonMouseLeave(int id) override { Write("leave", id); }
    void ButtonMouseMove(int, int, int) override { ++mMoves; }

    void Write(const std::string& event, int id) { mLog->push_back(event + " " + std::to_string(id)); }

    EventLog* mLog;
    int mDownTicks = 0;
    int mMoves = 0;
};

// One step of a scripted touch: 'b' began, 'm' moved, 'e' ended.
struct TouchStep {
    char phase;
    float x;
    float y;
};

// Plays the steps in order, with no frame update between them. Any phase other than 'b' or 'm'
// ends the touch.
inline void PlayTouches(Nuzo::WidgetManager& manager, const std::vector<TouchStep>& steps) {
    for (const TouchStep& step : steps) {
        Nuzo::_Touch touch;
        // The previous place equals the current one, so a step carries no movement of its own; a
        // drag shows only as the difference between steps.
        touch.mX = touch.mPrevX = step.x;
        touch.mY = touch.mPrevY = step.y;
        if (step.phase == 'b')
            manager.TouchBegan(&touch);
        else if (step.phase == 'm')
            manager.TouchMoved(&touch);
        else
            manager.TouchEnded(&touch);
    }
}

} // namespace ZrTest
