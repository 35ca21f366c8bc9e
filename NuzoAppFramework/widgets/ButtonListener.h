#pragma once
// Receiver of button events. Every event carries the id the button was
// created with, so one listener can serve many buttons.

namespace Nuzo {

class ButtonListener {
public:
    virtual void ButtonPress(int id) { (void)id; }
    virtual void ButtonPress(int id, int clickCount) {
        (void)clickCount;
        ButtonPress(id);
    }
    // The click: the finger lifted while still on the button.
    virtual void ButtonDepress(int id) { (void)id; }
    // Every update tick while the button is held and the finger is on it.
    virtual void ButtonDownTick(int id) { (void)id; }
    virtual void ButtonMouseEnter(int id) { (void)id; }
    virtual void ButtonMouseLeave(int id) { (void)id; }
    virtual void ButtonMouseMove(int id, int x, int y) {
        (void)id;
        (void)x;
        (void)y;
    }

protected:
    // Listeners are never deleted through this interface.
    ~ButtonListener() = default;
};

} // namespace Nuzo
