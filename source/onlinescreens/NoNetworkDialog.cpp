/*
 * Switches one sheet between two looks, the message with all its buttons and the connection test
 * with CANCEL alone. StartRetry and SetDefault compose the looks, and mRetrying tells Update
 * whether to watch the network. The button identifiers double as the results.
 */
#include "source/onlinescreens/NoNetworkDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodButton.h"
#include "source/online/ConnectionManager.h"

namespace Nuzo {

namespace {

constexpr int kThrobberGap = 6;

bool NetworkReachable() {
    const ConnectionManager* connection = ZorORAre::GetConnectionManager();
    // A missing connection manager counts as no network, so a retry then simply runs out.
    return connection != nullptr && connection->GetNetworkState() == NETWORK_REACHABLE;
}

} // namespace

NoNetworkDialog::NoNetworkDialog(int dialogId, DialogListener* listener, ZorORAre* app, const bool& style)
    : ActionSheet(dialogId, listener, app, style) {
    AddButton(RESULT_PLAY_OFFLINE, L"PLAY OFFLINE");
    AddButton(RESULT_RETRY, L"RETRY");
    AddButton(RESULT_CANCEL, L"CANCEL");
}

NoNetworkDialog::~NoNetworkDialog() = default;

void NoNetworkDialog::ButtonDepress(int id) {
    if (id == RESULT_RETRY) {
        StartRetry();
        return;
    }
    // A retry still watching while the sheet slides away could report a
    // second result.
    mRetrying = false;
    ActionSheet::ButtonDepress(id);
}

void NoNetworkDialog::StartRetry() {
    mRetrying = true;
    // Every retry gets the full time, however long the last one ran.
    mRetryTicks = 0;
    for (PodButton* button : mButtons) button->SetVisible(button->mId == RESULT_CANCEL);
    // Without a message widget the test still runs, as its state is already set.
    if (mMessageText == nullptr) return;
    mMessageText->Clear();
    mMessageText->SetComposeAlignment(0);
    mMessageText->SetComposeColor(Color::White);
    mMessageText->SetComposeFont(FONT_BIG_TEXT);
    mMessageText->AddText(L"Testing Connection");
    mMessageText->NewLine(kThrobberGap);
    mMessageText->AddImage(IMAGE_THROBBER);
    mMessageText->NewLine(kThrobberGap);
    mMessageText->ComposeFinish(0);
}

void NoNetworkDialog::SetDefault() {
    for (PodButton* button : mButtons) button->SetVisible(true);
    if (mMessageText == nullptr) return;
    mMessageText->Clear();
    mMessageText->SetComposeColor(Color::White);
    mMessageText->SetComposeFont(FONT_TEXT);
    mMessageText->SetComposeAlignment(0);
    mMessageText->AddWrappedText(mMessage, 0);
    mMessageText->NewLine(0);
    mMessageText->ComposeFinish(0);
}

void NoNetworkDialog::Update() {
    ActionSheet::Update();
    // A sheet without a parent neither watches nor counts.
    if (!mRetrying || mParent == nullptr) return;
    if (NetworkReachable()) {
        // Cleared before the listener is called, so that an Update during that call cannot report
        // again.
        mRetrying = false;
        DialogListener* listener = mDialogListener;
        // The closing report would be a second result (-1).
        mDialogListener = nullptr;
        // The listener must not delete the sheet in this call, since Dismiss still runs on it
        // afterwards.
        if (listener != nullptr) listener->DialogButtonDepress(mDialogId, RESULT_CONNECTED);
        Dismiss();
        return;
    }
    // Failed ticks 1 to 500 keep waiting; the 501st brings the first look back.
    if (++mRetryTicks > kRetryTicks) {
        mRetrying = false;
        SetDefault();
    }
}

} // namespace Nuzo
