#pragma once
// The delegate's view controller: it holds the interface orientation and
// relays the platform's rotation decisions. The simulated device turning is
// the platform's rotation notice: the application is asked whether to
// follow, and when it does the delegate is told the rotation happened.

#include <functional>

namespace Nuzo {

class GameViewController {
public:
    using DidRotate = std::function<void(int from, int to)>;

    explicit GameViewController(DidRotate didRotate) : mDidRotate(std::move(didRotate)) {}

    int InterfaceOrientation() const { return mInterfaceOrientation; }
    void SetInterfaceOrientation(int orientation) { mInterfaceOrientation = orientation; }

    // The application's answer; no while text entry is active.
    bool ShouldAutorotateToInterfaceOrientation(int orientation);
    void WillRotateToInterfaceOrientation(int orientation) { mToOrientation = orientation; }
    void DidRotateFromInterfaceOrientation(int from);

    // The device now points its top to the given orientation (1 to 4). Turns
    // the interface when the application agrees; true when it turned.
    bool DeviceOrientationChanged(int orientation);

private:
    DidRotate mDidRotate;
    int mInterfaceOrientation = 1;
    int mToOrientation = 1;
};

} // namespace Nuzo
