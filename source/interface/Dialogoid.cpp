/*
 * Puts dialogs into the widget tree and the modal layer and takes them out again, keeping the
 * application's ModalOpen and ModalClose calls paired. A button release records its id and calls
 * the virtual Dismiss, so a derived dialog can animate first and call the base version when it is
 * done. The host's two closing functions use the same split: one goes through the override, the
 * other straight to the base.
 */
#include "source/interface/Dialogoid.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/DialogHost.h"
#include "source/interface/PodSizedButtons.h"

#include <vector>

namespace Nuzo {

namespace {

constexpr int kDialogZOrder = 100;

}  // namespace

void DialogHost::CloseOpenedActionSheets() {
    WidgetManager* manager = GetWidgetManager();
    if (manager == nullptr)
        return;
    for (Widget* widget : manager->mWidgets)
        if (auto* sheet = dynamic_cast<ActionSheet*>(widget))
            sheet->Dismiss();
}

void DialogHost::DismissOpenDialogsAtOnce() {
    WidgetManager* manager = GetWidgetManager();
    if (manager == nullptr)
        return;
    // Collected first because each base Dismiss removes a widget from the list being walked. The
    // base version does not call the listener, so no result is reported from here.
    std::vector<Dialogoid*> open;
    for (Widget* widget : manager->mWidgets)
        if (auto* dialog = dynamic_cast<Dialogoid*>(widget))
            open.push_back(dialog);
    for (Dialogoid* dialog : open)
        dialog->Dialogoid::Dismiss();
}

Dialogoid::Dialogoid(int dialogId, DialogListener* listener, DialogHost* app)
    : InterfaceWidget(app), mDialogId(dialogId), mDialogApp(app), mDialogListener(listener) {}

Dialogoid::~Dialogoid() {
    // A dialog that is still in the tree must not stay behind as modal base once it is gone.
    if (mWidgetManager != nullptr)
        mWidgetManager->RemoveBaseModal(this);
    RemoveAllWidgets(true, true);
}

void Dialogoid::SetupForState(int state, int visible, int param) {
    InterfaceWidget::SetupForState(state, visible, param);
    Resize(0, 0, mDialogApp->GetScreenWidth(), mDialogApp->GetScreenHeight());
}

void Dialogoid::Present() {
    // Set before the add, so the dialog enters the tree with its final z-order.
    mZOrder = kDialogZOrder;
    WidgetManager* manager = mDialogApp->GetWidgetManager();
    manager->AddWidget(this);
    manager->AddBaseModal(this);
    mDialogApp->ModalOpen();
}

// Does not check that the dialog is up; callers must, or ModalClose is sent without its ModalOpen.
void Dialogoid::Dismiss() {
    WidgetManager* manager = mDialogApp->GetWidgetManager();
    manager->RemoveBaseModal(this);
    manager->RemoveWidget(this);
    mDialogApp->ModalClose();
    // Comes last, since the host takes over the dialog from here.
    if (mDeleteOnDismiss)
        mDialogApp->SafeDeleteWidget(this);
}

void Dialogoid::ButtonPress(int id) {
    if (mDialogListener != nullptr)
        mDialogListener->DialogButtonPress(mDialogId, id);
}

void Dialogoid::ButtonDepress(int id) {
    mResult = id;
    Dismiss();
}

PodSmallButton* Dialogoid::CreateButton(int id, int cel, const std::wstring& label, const bool& alternateStyle) {
    if (alternateStyle)
        return new PodSmallButton(id, IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, 0, label, this);
    return new PodSmallButton(id, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, cel, label, this);
}

}  // namespace Nuzo
