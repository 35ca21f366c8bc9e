#include "source/screens/SendLogsDialog.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"

#include <algorithm>

namespace Nuzo {

SendLogsDialog::SendLogsDialog(int dialogId, DialogListener* listener, ZorORAre* app)
    : ActionSheet(dialogId, listener, app, false), mEmailEdit(new EditWidget(kFieldId, this)) {
    mDeleteOnDismiss = false;
    mEmailEdit->SetFont(FONT_BIG_TEXT);
    mEmailEdit->SetColor(EditWidget::COLOR_BKG, Color::Black);
    mEmailEdit->SetColor(EditWidget::COLOR_TEXT, Color::White);
    mEmailEdit->mKeyboardType = KEYBOARD_NUMBERS_AND_PUNCTUATION;
    mEmailEdit->mBorderStyle = EDIT_BORDER_LINE;
    mEmailEdit->mReturnKeyType = RETURN_KEY_DONE;
    AddWidget(mEmailEdit);
    AddButton(BUTTON_SEND, L"Send Logs");
    AddButton(BUTTON_CANCEL, L"Cancel");
    mEmailEdit->SetText(StringToWString(QokLogger::GetLogsRecipient()));
}

SendLogsDialog::~SendLogsDialog() {
    RemoveWidget(mEmailEdit);
    // Raw: a tree child, freed by the sheet that handed it to the tree.
    delete mEmailEdit;
}

void SendLogsDialog::Layout() {
    const int fieldHeight = FONT_BIG_TEXT != nullptr ? FONT_BIG_TEXT->GetHeight() : 0;
    mFreeArea.mHeight = kFreeAreaHeight;
    ActionSheet::Layout();
    // The sheet is the dimmer, a screen high, over the panel. A panel taller
    // than the screen (a landscape one) would hold the field above its top
    // edge: the free area gives up what the panel lacks.
    const int screenHeight = mDialogApp->GetScreenHeight();
    const int overflow = mHeight - 2 * screenHeight;
    if (overflow > 0) {
        mFreeArea.mHeight = std::max(fieldHeight, kFreeAreaHeight - overflow);
        ActionSheet::Layout();
    }
    // As wide as the free area allows: a portrait one is narrower.
    mEmailEdit->Resize(mFreeArea.mX, mFreeArea.mY, std::min(kFieldWidth, mFreeArea.mWidth), fieldHeight);
}

void SendLogsDialog::ButtonDepress(int id) {
    if (id == BUTTON_SEND) {
        QokLogger::SetLogsRecipient(WStringToString(mEmailEdit->mString));
        QokLogger::SendErrorLogs();
    }
    ActionSheet::ButtonDepress(id);
}

} // namespace Nuzo
