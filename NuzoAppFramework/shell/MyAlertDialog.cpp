/*
 * Passes a button press from the alert on to the listener, if there is one.
 */
#include "NuzoAppFramework/shell/MyAlertDialog.h"

namespace Nuzo {

std::unique_ptr<MyAlertDialog> MyAlertDialog::Init(CAlertListener* listener) {
    return std::unique_ptr<MyAlertDialog>(new MyAlertDialog(listener));
}

void MyAlertDialog::AlertViewClickedButtonAtIndex(void* alertView, int index) {
    // The listener gets a reference to this call's own copy of index, so changing it has no effect
    // outside.
    if (mListener) mListener->AlertButtonClicked(index, alertView);
}

} // namespace Nuzo
