/*
 * Keeps a label and three controls in step with the connection by asking for its state on every
 * Update. MatchConnectionState looks at the network first, then the login, then the data sync, and
 * the first state that settles the look ends the search. Controls are placed from the right edge,
 * and the login button is placed anew after a face change because its width may differ.
 */
#include "source/onlinescreens/NetworkStatusWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActivityIndicator.h"
#include "source/interface/LabelWidget.h"
#include "source/online/ConnectionManager.h"
#include "source/onlinescreens/NetworkButtons.h"
#include "source/onlinescreens/NoServerWords.h"

#include <algorithm>

namespace Nuzo {

NetworkStatusWidget::NetworkStatusWidget(int id, ButtonListener* listener)
    : mBackground(IMAGE_BG_STATUS_BAR) {
    // Without the image the bar still gets a size, since the children's places are computed from
    // it; Draw then paints no background.
    const int width = mBackground != nullptr ? mBackground->GetWidth() : 320;
    const int height = mBackground != nullptr ? mBackground->GetHeight() : 20;
    Resize(0, 0, width, height);
    mLabel = new LabelWidget(L"", FONT_TINY_TEXT);
    mLabel->SetColor(0, Color::White);
    mLabel->Resize(8, 6, width - 16, 12);
    // The label spans the bar except for 8 pixels at each end, the buttons' places included, so it
    // must not take touches.
    mLabel->mTouchable = false;
    AddWidget(mLabel);
    mRefreshButton = new FacebookStatusButton(id, listener);
    AddWidget(mRefreshButton);
    mFacebookButton = new FacebookButton(listener);
    AddWidget(mFacebookButton);
    mActivityIndicator = new ActivityIndicator();
    AddWidget(mActivityIndicator);
    mRefreshButton->Move(width - mRefreshButton->mWidth, -1);
    PlaceBesideRefresh();
    mActivityIndicator->Move(width - mActivityIndicator->mWidth, 2);
}

NetworkStatusWidget::~NetworkStatusWidget() { RemoveAllWidgets(true, true); }

void NetworkStatusWidget::PlaceBesideRefresh() {
    const int width = mFacebookButton->mWidth;
    // With a bar 320 wide, a refresh button of 24 and a login button of 64, this gives 320 - 24 -
    // 64 - 8 = 224: the button ends at 288, 8 pixels before the refresh button at 296.
    mFacebookButton->Move(mWidth - mRefreshButton->mWidth - width - width / 8, -1);
}

void NetworkStatusWidget::ShowSynchronised(bool animated) {
    mRefreshButton->Show(animated);
    // The face comes before the placing, which reads the new width, and both come before the
    // button is shown.
    mFacebookButton->SetupForLogout();
    PlaceBesideRefresh();
    mFacebookButton->Show(animated);
    mActivityIndicator->Hide(animated);
}

void NetworkStatusWidget::MatchConnectionState(bool animated) {
    const ConnectionManager* connection = ZorORAre::GetConnectionManager();
    if (connection == nullptr) return;
    // A bar that is not on screen changes at once, without animation.
    const bool a = animated && IsEffectivelyVisible();
    // An unreachable network outranks the other two states, which are not looked at, and hides
    // every control.
    if (connection->GetNetworkState() == NETWORK_UNREACHABLE) {
        const ZorORAre* app = ZorORAre::Instance();
        const bool noServer = app != nullptr && app->mFacebookInterface && NoGameServerSet(*app->mFacebookInterface);
        mLabel->mText = noServer ? kNoServerStatusText : L"Network unavailable";
        mRefreshButton->Hide(a);
        mFacebookButton->Hide(a);
        mActivityIndicator->Hide(a);
        return;
    }
    switch (connection->GetFacebookState()) {
    case FACEBOOK_LOGGED_OUT:
        mLabel->mText = L"Offline";
        mRefreshButton->Hide(a);
        mFacebookButton->SetupForLogin();
        // At the right edge, where the refresh button would be; a login face
        // wider than that button still ends at the edge.
        mFacebookButton->Move(mWidth - std::max(mRefreshButton->mWidth, mFacebookButton->mWidth), -1);
        mFacebookButton->Show(a);
        mActivityIndicator->Hide(a);
        return;
    case FACEBOOK_LOGGING_IN: return;  // whatever it showed stays
    case FACEBOOK_LOGGED_IN: break;
    }
    switch (connection->GetDataState()) {
    case DATA_SYNCING:
        mLabel->mText = L"Syncing...";
        mRefreshButton->Hide(a);
        // Set before hiding, so that a hide that is animated already has the logout face.
        mFacebookButton->SetupForLogout();
        mFacebookButton->Hide(a);
        mActivityIndicator->Show(a);
        return;
    case DATA_SYNCHRONIZED:
        mLabel->mText = L"Connected";
        ShowSynchronised(a);
        return;
    // The same controls as after a finished sync; only the text differs.
    case DATA_IDLE:
        mLabel->mText = L"No Data. Hit Refresh";
        ShowSynchronised(a);
        return;
    }
}

void NetworkStatusWidget::Update() {
    InterfaceControl::Update();
    MatchConnectionState(true);
}

void NetworkStatusWidget::Draw(Graphics* g) {
    if (mAlpha <= 0.0f || mBackground == nullptr) return;
    const int alpha = static_cast<int>(mAlpha * 255.0f);
    g->SetColor(Color(255, 255, 255, alpha));
    // The colour's alpha applies to the image only with colouring on, so it is switched on for a
    // partly faded bar. The earlier setting is put back for whatever is drawn next.
    const bool colorize = g->GetColorizeImages();
    if (alpha < 255) g->SetColorizeImages(true);
    g->DrawImage(mBackground, 0, 0);
    g->SetColorizeImages(colorize);
}

void NetworkStatusWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    // The login button is left out, and disabling it here would not last: whenever
    // MatchConnectionState sets its face, SetFace enables it.
    mRefreshButton->SetDisabled(disabled);
}

} // namespace Nuzo
