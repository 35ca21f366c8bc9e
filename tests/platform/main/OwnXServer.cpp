#include "tests/platform/main/OwnXServer.h"

// The X headers' short names (Font, KeyCode, None) clash with the game's:
// this file stays out of the test's unity batch.
#include <X11/Xlib.h>

#include <memory>

#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

ChildSetup XvfbSetup() {
    ChildSetup setup;
    // -displayfd: the server takes the first free number and writes it to
    // the descriptor once it takes clients.
    setup.args = {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x1024x24"};
    return setup;
}

// The shown top-level window; 0 when there is none. No window manager runs
// on the test's server, so the game's window is a child of the root.
Window ShownWindow(Display* display) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    Window shown = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            shown = children[i];
    }
    if (children) XFree(children);
    return shown;
}

void Send(Display* display, Window window, XEvent& event, long mask) {
    event.xany.display = display;
    event.xany.window = window;
    XSendEvent(display, window, True, mask, &event);
}

// A left-button press, move or release at the point; a move or release
// with the button held.
void SendPointer(Display* display, Window window, int type, int x, int y) {
    XEvent event{};
    if (type == MotionNotify) {
        event.xmotion.type = type;
        event.xmotion.root = DefaultRootWindow(display);
        event.xmotion.x = x;
        event.xmotion.y = y;
        event.xmotion.same_screen = True;
        event.xmotion.state = Button1Mask;
        Send(display, window, event, PointerMotionMask | Button1MotionMask);
        return;
    }
    event.xbutton.type = type;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    Send(display, window, event, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
}

void SendFocus(Display* display, Window window, int type) {
    XEvent event{};
    event.xfocus.type = type;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    Send(display, window, event, FocusChangeMask);
}

} // namespace

OwnXServer::OwnXServer() : mServer(XvfbSetup()) {}

std::string OwnXServer::Display(std::chrono::steady_clock::duration limit) {
    if (!mDisplay.empty()) return mDisplay;
    WaitUntilWithin(limit, [&] { return mServer.OutSoFar().find('\n') != std::string::npos || mServer.HasEnded(); });
    const std::string out = mServer.OutSoFar();
    const size_t end = out.find('\n');
    if (end == std::string::npos) {
        ADD_FAILURE() << "Xvfb said no display number (is xvfb installed?): " << mServer.ErrSoFar();
        return "";
    }
    mDisplay = ":" + out.substr(0, end);
    return mDisplay;
}

bool OwnXServer::SendToTheWindow(const std::function<void(::Display*, Window)>& send, std::string& error) const {
    const std::unique_ptr<::Display, int (*)(::Display*)> display(XOpenDisplay(mDisplay.c_str()), XCloseDisplay);
    if (!display) {
        error = "cannot reach the X server " + mDisplay;
        return false;
    }
    const Window window = ShownWindow(display.get());
    if (window == 0) {
        error = "no window is shown on " + mDisplay;
        return false;
    }
    send(display.get(), window);
    XSync(display.get(), False);
    return true;
}

bool OwnXServer::DragInTheWindow(int fromX, int fromY, int toX, int toY, std::string& error) const {
    return SendToTheWindow(
        [&](::Display* display, Window window) {
            SendPointer(display, window, ButtonPress, fromX, fromY);
            if (toX != fromX || toY != fromY) SendPointer(display, window, MotionNotify, toX, toY);
            SendPointer(display, window, ButtonRelease, toX, toY);
        },
        error);
}

bool OwnXServer::FocusTheWindow(bool focused, std::string& error) const {
    return SendToTheWindow(
        [&](::Display* display, Window window) { SendFocus(display, window, focused ? FocusIn : FocusOut); }, error);
}

void OwnXServer::End(int signal, std::chrono::steady_clock::duration limit) {
    mServer.Signal(signal);
    mServer.WaitWithin(limit);
}

} // namespace ZrTest
