#pragma once
// The base of the game's modal dialogs: a full-screen screen widget that
// listens to the buttons it creates. Presenting it puts it on top of the
// widget tree as the modal base (the widgets below lose touch and focus) and
// tells the application a modal dialog opened. Releasing one of its buttons
// records the button's id as the result and dismisses the dialog; the kinds
// (alert, action sheet) report the result to the dialog listener once their
// closing animation has ended.
//
// A dialog owns its child widgets. With mDeleteOnDismiss (the default) the
// dismissed dialog goes to the application's safe deletion; owners that
// reuse a dialog clear it.

#include <string>

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/InterfaceWidget.h"

namespace Nuzo {

class DialogHost;
class PodSmallButton;

class Dialogoid : public InterfaceWidget, public ButtonListener {
public:
    Dialogoid(int dialogId, DialogListener* listener, DialogHost* app);
    // Deletes every child; a dialog deleted while up leaves the modal layer.
    ~Dialogoid() override;

    // The screen behaviour, then the whole screen.
    void SetupForState(int state, int visible, int param) override;

    // On top (z-order 100), the modal base, and the application told.
    virtual void Present();
    // Out of the modal layer and the tree, the application told, and handed
    // to safe deletion when mDeleteOnDismiss.
    virtual void Dismiss();
    // The listener hears the press of a button with the dialog's id.
    void ButtonPress(int id) override;
    // The button's id becomes the result; then the dialog is dismissed.
    void ButtonDepress(int id) override;

    // A small pod button listening to this dialog, not yet added anywhere.
    // The alternate style is the one-minute mode's look, always its cel 0.
    PodSmallButton* CreateButton(int id, int cel, const std::wstring& label, const bool& alternateStyle);

    int mDialogId;
    DialogHost* mDialogApp;
    DialogListener* mDialogListener;
    bool mDeleteOnDismiss = true;
    int mResult = -1;
};

}  // namespace Nuzo
