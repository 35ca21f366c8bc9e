#pragma once
// The developer's log mailing sheet, opened by a four-finger touch on the
// main menu: an address field (the logger's current recipient) above "Send
// Logs" and "Cancel". Sending makes the typed address the recipient for this
// and later mailings and hands the three log files to the mail composer.
// The field is kFieldWidth wide and the area reserved for it kFreeAreaHeight
// high where the screen has room; a narrower or shorter screen gives it its
// own width and height, so the whole field shows on the screen.

#include "NuzoAppFramework/widgets/EditListener.h"
#include "source/interface/ActionSheet.h"

namespace Nuzo {

class EditWidget;
class ZorORAre;

class SendLogsDialog : public ActionSheet, public EditListener {
public:
    enum ButtonId { BUTTON_SEND = 0, BUTTON_CANCEL = 1 };
    static constexpr int kFieldId = 2;
    static constexpr int kFreeAreaHeight = 300;
    static constexpr int kFieldWidth = 320;

    SendLogsDialog(int dialogId, DialogListener* listener, ZorORAre* app);
    ~SendLogsDialog() override;

    void ButtonDepress(int id) override;
    void Layout() override;

    EditWidget* mEmailEdit;
};

} // namespace Nuzo
