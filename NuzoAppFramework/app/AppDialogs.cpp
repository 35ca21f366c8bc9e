// Framework message dialogs kept by id, placed, made modal and removed again.
#include "NuzoAppFramework/app/NuzoAppBase.h"

#include "NuzoAppFramework/widgets/Dialog.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

#include <algorithm>

namespace Nuzo {

namespace {
constexpr int kDialogButtonYes = 1000;
constexpr int kDialogButtonNo = 1001;
// An answer is passed on as an ordinary button id, the dialog's id plus a base: for dialog 7, yes
// is 2007 and no is 3007. Dialog ids from 0 to 999 keep the two ranges apart.
constexpr int kYesButtonIdBase = 2000;
constexpr int kNoButtonIdBase = 3000;
} // namespace

Dialog* NuzoAppBase::NewDialog(int id, bool isModal, const std::wstring& header, const std::wstring& lines,
                               const std::wstring& footer, int buttonMode) {
    return new Dialog(nullptr, nullptr, id, isModal, header, lines, footer, buttonMode);
}

Dialog* NuzoAppBase::DoDialog(int id, bool isModal, const std::wstring& header, const std::wstring& lines,
                              const std::wstring& footer, int buttonMode) {
    KillDialog(id);
    Dialog* dialog = NewDialog(id, isModal, header, lines, footer, buttonMode);
    AddDialog(id, dialog);
    return dialog;
}

Dialog* NuzoAppBase::GetDialog(int id) {
    auto it = mDialogMap.find(id);
    return it == mDialogMap.end() ? nullptr : it->second;
}

void NuzoAppBase::AddDialog(int id, Dialog* dialog) {
    // An id belongs to one dialog at a time, so a former holder is removed and deleted first. The
    // dialog passed in must therefore not be registered under this id already.
    KillDialog(id);
    // A width of 0 means not yet placed. On a 1024 by 768 screen the dialog becomes 512 wide and
    // sits at x 256, y 153; its height follows from the width.
    if (dialog->mWidth == 0) {
        int width = mWidth / 2;
        int height = dialog->GetPreferredHeight(width);
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);
    if (dialog->IsModal()) {
        mWidgetManager->AddBaseModal(dialog);
        ModalOpen();
    }
}

void NuzoAppBase::AddDialog(Dialog* dialog) { AddDialog(dialog->mId, dialog); }

bool NuzoAppBase::KillDialog(int id, bool removeWidget, bool deleteWidget) {
    auto it = mDialogMap.find(id);
    if (it == mDialogMap.end()) return false;
    Dialog* dialog = it->second;
    // A dialog removed while its result is still -1 ends with 0; a result already set is kept.
    if (dialog->mResult == -1) dialog->mResult = 0;
    // The list and the map let go of the dialog before the widget calls below, so a GetDialog for
    // this id made during them finds nothing.
    mDialogList.erase(std::remove(mDialogList.begin(), mDialogList.end(), dialog), mDialogList.end());
    mDialogMap.erase(it);
    // Deleting implies removing from the widget manager. With both flags false the dialog stays a
    // widget and is not deleted here.
    if (removeWidget || deleteWidget) mWidgetManager->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalClose();
        mWidgetManager->RemoveBaseModal(dialog);
    }
    // Deletion comes last, because the modal steps above still use the dialog.
    if (deleteWidget) SafeDeleteWidget(dialog);
    return true;
}

bool NuzoAppBase::KillDialog(int id) { return KillDialog(id, true, true); }

bool NuzoAppBase::KillDialog(Dialog* dialog) { return KillDialog(dialog->mId); }

int NuzoAppBase::GetDialogCount() { return static_cast<int>(mDialogMap.size()); }

void NuzoAppBase::DialogButtonPress(int dialogId, int buttonId) {
    if (buttonId == kDialogButtonYes) ButtonPress(dialogId + kYesButtonIdBase);
    else if (buttonId == kDialogButtonNo) ButtonPress(dialogId + kNoButtonIdBase);
}

void NuzoAppBase::DialogButtonDepress(int dialogId, int buttonId) {
    if (buttonId == kDialogButtonYes) ButtonDepress(dialogId + kYesButtonIdBase);
    else if (buttonId == kDialogButtonNo) ButtonDepress(dialogId + kNoButtonIdBase);
}

} // namespace Nuzo
