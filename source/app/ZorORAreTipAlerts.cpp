// The board's tip alerts: one alert at a time over the board, with one
// button. The alert answers through these services, which pass the answer on
// to the board playing now; a tip that replaces an open one takes the old
// alert down at once, without an answer.

#include "source/app/ZorORAreBoardServices.h"

#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/ZorORAre.h"
#include "source/board/Board.h"
#include "source/interface/Alert.h"

namespace Nuzo {

namespace {
// The plain cel of the small pod buttons.
constexpr int kPlainButtonCel = 0;
} // namespace

void ZorORAreBoardServices::PresentTipAlert(int dialogId, const std::wstring& body, int buttonId,
                                            const std::wstring& buttonLabel) {
    PresentHeadedTipAlert(dialogId, L"", body, buttonId, buttonLabel);
}

void ZorORAreBoardServices::PresentHeadedTipAlert(int dialogId, const std::wstring& heading, const std::wstring& body,
                                                  int buttonId, const std::wstring& buttonLabel) {
    if (mApp.GetWidgetManager() == nullptr) return;
    TakeDownTipAlert();
    auto* alert = new Alert(dialogId, this, &mApp);
    alert->SetHeadingText(heading);
    alert->SetBodyText(body);
    alert->AddButton(buttonId, kPlainButtonCel, buttonLabel);
    alert->Present();
}

// Found in the widget tree rather than remembered: an alert that has closed
// is deleted by the application, and the tree holds only live ones.
void ZorORAreBoardServices::TakeDownTipAlert() {
    WidgetManager* manager = mApp.GetWidgetManager();
    for (Widget* widget : manager->mWidgets) {
        auto* alert = dynamic_cast<Alert*>(widget);
        if (alert == nullptr || alert->mDialogListener != this) continue;
        alert->mDialogListener = nullptr;
        alert->Dialogoid::Dismiss();
        return;
    }
}

void ZorORAreBoardServices::DialogButtonPress(int dialogId, int buttonId) {
    if (mApp.mBoard != nullptr) mApp.mBoard->DialogButtonPress(dialogId, buttonId);
}

void ZorORAreBoardServices::DialogButtonDepress(int dialogId, int buttonId) {
    if (mApp.mBoard != nullptr) mApp.mBoard->DialogButtonDepress(dialogId, buttonId);
}

} // namespace Nuzo
