#pragma once
// Receiver of dialog button events: which dialog, which of its buttons.

namespace Nuzo {

class DialogListener {
public:
    virtual void DialogButtonPress(int dialogId, int buttonId) {
        (void)dialogId;
        (void)buttonId;
    }
    virtual void DialogButtonDepress(int dialogId, int buttonId) {
        (void)dialogId;
        (void)buttonId;
    }

protected:
    // Listeners are never deleted through this interface.
    ~DialogListener() = default;
};

} // namespace Nuzo
