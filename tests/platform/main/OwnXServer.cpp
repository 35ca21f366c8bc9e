#include "tests/platform/main/OwnXServer.h"

// The X headers' short names (Font, KeyCode, None) clash with the game's:
// this file stays out of the test's unity batch.
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>
#include <utility>

#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

ChildSetup XvfbSetup(const std::string& authorityFile) {
    ChildSetup setup;
    // -displayfd: the server takes the first free number and writes it to
    // the descriptor once it takes clients. -noreset: an X server resets
    // when its last client leaves, and a client that connects during the
    // reset is refused; the test's own short connections (a look for the
    // window, a click) and a program that ends leave it without clients
    // between one start and the next.
    setup.args = {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1024x1024x24"};
    if (!authorityFile.empty()) setup.args.insert(setup.args.end(), {"-auth", authorityFile});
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

// A left-button press or release at the point; a release with the button
// held.
void SendButton(Display* display, Window window, int type, int x, int y) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = Button1;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
}

// A key press or release of the keysym, with the modifiers held.
void SendKey(Display* display, Window window, int type, KeySym keysym, unsigned state) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, keysym);
    event.xkey.state = state;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

} // namespace

OwnXServer::OwnXServer(const std::string& authorityFile) : mServer(XvfbSetup(authorityFile)) {}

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

namespace {

using DisplayHandle = std::unique_ptr<::Display, int (*)(::Display*)>;

// The server's connection and its one shown window; a null connection or
// window 0 with error set when either is missing.
std::pair<DisplayHandle, Window> ReachTheWindow(const std::string& name, std::string& error) {
    DisplayHandle display(XOpenDisplay(name.c_str()), XCloseDisplay);
    if (!display) {
        error = "cannot reach the X server " + name;
        return {std::move(display), 0};
    }
    const Window window = ShownWindow(display.get());
    if (window == 0) error = "no window is shown on " + name;
    return {std::move(display), window};
}

} // namespace

bool OwnXServer::WindowShown() const {
    std::string error;
    return ReachTheWindow(mDisplay, error).second != 0;
}

bool OwnXServer::PlaceOfTheWindow(WindowPlace& place, std::string& error) const {
    const auto [display, window] = ReachTheWindow(mDisplay, error);
    if (window == 0) return false;
    XWindowAttributes attributes;
    Window child = 0;
    const Window root = DefaultRootWindow(display.get());
    if (!XGetWindowAttributes(display.get(), window, &attributes) ||
        !XTranslateCoordinates(display.get(), window, root, -attributes.border_width, -attributes.border_width,
                               &place.x, &place.y, &child)) {
        error = "the window shown on " + mDisplay + " went away";
        return false;
    }
    place.width = attributes.width + 2 * attributes.border_width;
    place.height = attributes.height + 2 * attributes.border_width;
    place.screenWidth = DisplayWidth(display.get(), DefaultScreen(display.get()));
    place.screenHeight = DisplayHeight(display.get(), DefaultScreen(display.get()));
    return true;
}

bool OwnXServer::CloseTheWindow(std::string& error) const {
    const auto [display, window] = ReachTheWindow(mDisplay, error);
    if (window == 0) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XSync(display.get(), False);
    return true;
}

bool OwnXServer::ClickInTheWindow(int x, int y, std::string& error) const {
    const auto [display, window] = ReachTheWindow(mDisplay, error);
    if (window == 0) return false;
    // SDL gives a button the pointer's last place, not the point in the
    // button's event: the pointer goes to the point first (the server tells
    // the window of the move before the button's events).
    XWarpPointer(display.get(), 0, window, 0, 0, 0, 0, x, y);
    SendButton(display.get(), window, ButtonPress, x, y);
    SendButton(display.get(), window, ButtonRelease, x, y);
    XSync(display.get(), False);
    return true;
}

bool OwnXServer::PressCtrlKeyInTheWindow(const char* key, std::string& error) const {
    const auto [display, window] = ReachTheWindow(mDisplay, error);
    if (window == 0) return false;
    const KeySym keysym = XStringToKeysym(key);
    SendKey(display.get(), window, KeyPress, XK_Control_L, 0);
    SendKey(display.get(), window, KeyPress, keysym, ControlMask);
    SendKey(display.get(), window, KeyRelease, keysym, ControlMask);
    SendKey(display.get(), window, KeyRelease, XK_Control_L, ControlMask);
    XSync(display.get(), False);
    return true;
}

void OwnXServer::End(int signal, std::chrono::steady_clock::duration limit) {
    mServer.Signal(signal);
    mServer.WaitWithin(limit);
}

} // namespace ZrTest
