#pragma once
// What the modal dialogs need of the application beyond interface
// transactions: the screen size to lay themselves out, the modal hooks that
// pause and resume the game while a dialog is up, the safe deletion of a
// dismissed dialog at the end of the update step, and the closing of open
// action sheets when a new one is made. The game's application class
// implements it; tests implement it with a small fake.
//
// ModalOpen and ModalClose come in pairs, one of each per dialog shown, and
// may come before any game has started.

#include "source/interface/InterfaceTransactionHost.h"

namespace Nuzo {

class Widget;

class DialogHost : public InterfaceTransactionHost {
public:
    virtual int GetScreenWidth() = 0;
    virtual int GetScreenHeight() = 0;
    virtual void ModalOpen() = 0;
    virtual void ModalClose() = 0;
    virtual void SafeDeleteWidget(Widget* widget) = 0;
    // Every action sheet that is a direct child of the widget manager starts
    // to slide away; each later reports -1 (or its last button) to its own
    // listener.
    virtual void CloseOpenedActionSheets();
    // Takes every dialog still up off the widget manager at once, without
    // its closing animation, and hands those it owns to safe deletion: a host
    // going away leaves no dialog behind.
    void DismissOpenDialogsAtOnce();

protected:
    ~DialogHost() = default;
};

}  // namespace Nuzo
