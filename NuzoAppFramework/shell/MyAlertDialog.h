#pragma once
// Forwards a native alert's button press to a C++ listener. Nothing in the
// game creates one; the bridge is kept for code that shows native alerts.

#include <memory>

namespace Nuzo {

// What an alert's owner implements to hear its buttons.
class CAlertListener {
public:
    virtual ~CAlertListener() = default;
    virtual void AlertShown(void* alertView) { (void)alertView; }
    virtual void AlertDismissed(void* alertView) { (void)alertView; }
    // The button pressed, by index, and the alert it belongs to.
    virtual void AlertButtonClicked(int& buttonIndex, void* alertView) = 0;
};

class MyAlertDialog {
public:
    // The dialog for the listener (not owned).
    static std::unique_ptr<MyAlertDialog> Init(CAlertListener* listener);

    // The alert reports a press of the button at index.
    void AlertViewClickedButtonAtIndex(void* alertView, int index);

private:
    explicit MyAlertDialog(CAlertListener* listener) : mListener(listener) {}

    CAlertListener* mListener;
};

} // namespace Nuzo
