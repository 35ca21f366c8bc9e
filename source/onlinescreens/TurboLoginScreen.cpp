/*
 * Keeps a "Connecting" message up while it starts a login and data refresh, then moves on
 * according to how they turn out. SetupForState starts the backdrop load and lays out the message;
 * TransitionInToState makes the connection requests and installs the backdrop. After that each
 * Update polls the connection manager, and either goes to the leaderboard, opens a sheet
 * explaining an error, or waits. mSheetOpen halts the polling until DialogButtonDepress gets an
 * answer, and mStartedLogin records whether CANCEL may log out.
 */
#include "source/onlinescreens/TurboLoginScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/online/ConnectionManager.h"
#include "source/onlinescreens/OnlineSheets.h"
#include "source/interface/InterfaceStates.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr bool kOptionLook = true;

// The void pointer must be a TurboLoginScreen's own this, as SetupForState passes it.
void PrepareLevelImagesStub(void* screen) { static_cast<TurboLoginScreen*>(screen)->PrepareBackgroundImage(); }

} // namespace

TurboLoginScreen::TurboLoginScreen(ZorORAre* app) : TurboInterstitialScreen(app) {
    mCancelButton = new PodSmallButton(kCancelButtonId, IMAGE_TURBO_OPTION_BUTTON, IMAGE_TURBO_OPTION_BORDER, 0,
                                       L"CANCEL", this);
    AddWidget(mCancelButton);
}

TurboLoginScreen::~TurboLoginScreen() = default;

void TurboLoginScreen::PrepareBackgroundImage() { mBackdrop.Prepare(*mGame, mBackdropIndex); }

void TurboLoginScreen::ProcessLevelImages() { mBackdrop.Install(*mGame); }

void TurboLoginScreen::SetupForState(int state, int visible, int landscape) {
    // The flag keeps a repeated setup within one showing from starting a second load;
    // TransitionOutToState sets it again for the next visit.
    if (mNeedBackgroundImage) {
        OnlineBackdrop::Start(*mGame, &PrepareLevelImagesStub, this);
        mNeedBackgroundImage = false;
    }
    BeginMessage(state, visible, landscape);
    FancyTextWidget& box = *mMessageBox;
    box.Advance(kMessageLineGap);
    box.AddImage(IMAGE_TURBO_LOGO_HELP);
    box.NewLine(kMessageLineGap);
    box.SetComposeFont(FONT_BIG_TEXT);
    box.AddText(L"Connecting");
    box.NewLine(kMessageLineGap);
    box.AddImage(IMAGE_THROBBER);
    box.NewLine(kMessageLineGap);
    box.ComposeFinish(0);
    // Starts as an empty strip on the lower edge. Placing the button raises its top to the
    // button's upper edge, and LayoutMessageBox centres the message above that, so the order of
    // these calls matters.
    TRect<int> rect(0, mHeight, mWidth, 0);
    LayoutWidgetAbove(mCancelButton, rect);
    LayoutMessageBox(rect);
}

void TurboLoginScreen::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    // Each showing decides afresh whether it started the login: a session
    // begun elsewhere is never ended by this screen's CANCEL.
    mStartedLogin = false;
    mSheetOpen = false;
    mLastLog.clear();
    if (ConnectionManager* connection = ZorORAre::GetConnectionManager()) {
        if (!connection->IsLoggedIn()) {
            mStartedLogin = true;
            connection->Login(false);
        }
        // Asked for whether or not a login was just started, because leaving for the leaderboard
        // also needs synchronized data.
        connection->RefreshData(false);
    }
    // Completes the load that SetupForState started, so it may only run after that call.
    ProcessLevelImages();
    mMessageBox->ResetAnimTicker();
    mCancelButton->SlideIn(TRANSITION_SUBTYPE_BOTTOM, 0.0f, kMessageButtonSeconds);
    // The transaction lasts as long as the slower of the message's fade and the button's slide,
    // and polling starts only once it is over.
    BeginTransactionTimer(std::max(TransitionInMessageBox(), kMessageButtonSeconds));
}

void TurboLoginScreen::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mCancelButton->FadeOut(0.0f, kMessageButtonSeconds);
    BeginTransactionTimer(std::max(TransitionOutMessageBox(), kMessageButtonSeconds));
    mNeedBackgroundImage = true;
}

void TurboLoginScreen::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    if (mInterfaceVisible != 0) {
        if (Image* backdrop = mGame->GetBackgroundImage()) {
            g->SetColor(Color(255, 255, 255, 255));
            g->DrawImage(backdrop, 0, 0);
        }
    }
    g->SetColorizeImages(false);
}

// Update can reach the same outcome many times in a row, so a line equal to the last one is
// dropped. Only direct repeats are: A, A, B, A logs A, B, A.
void TurboLoginScreen::LogOnce(const char* line) {
    if (mLastLog == line) return;
    mLastLog = line;
    QokLogger::Log(__LINE__, "Update", line);
}

// Polling waits while a transaction runs or a sheet is open; otherwise a second sheet or a state
// change could come on top of the first.
void TurboLoginScreen::Update() {
    TurboInterstitialScreen::Update();
    if (mTransactionInProgress || mSheetOpen) return;
    PollConnection();
}

// Handles one outcome per call, errors before states, so a pending error wins even when the login
// and data are ready. The three errors that open a sheet are cleared first, so each is reported
// once. Being logged out only logs a line and stays here, and a login whose data is not yet
// synchronized matches no branch and waits for a later poll.
void TurboLoginScreen::PollConnection() {
    ConnectionManager* connection = ZorORAre::GetConnectionManager();
    if (connection == nullptr) return;
    if (connection->HasError(CONNECTION_ERROR_LOGIN_CANCELED)) {
        connection->ClearError(CONNECTION_ERROR_LOGIN_CANCELED);
        PresentSheet(L"Videzidur Turbo lets you play against your friends on Facebook.  Log in to your Facebook "
                     L"account for the full Turbo experience!",
                     true);
    } else if (connection->HasError(CONNECTION_ERROR_LOGIN_FAILED)) {
        connection->ClearError(CONNECTION_ERROR_LOGIN_FAILED);
        // A login whose page no browser could show never reached the
        // network: the network is not to blame.
        if (!TakeUnopenedURL().empty()) {
            PresentSheet(L"No web browser could be opened for the Facebook login page.  You can still play Turbo "
                         L"offline; to log in, install a web browser the desktop opens links with (xdg-open) and "
                         L"try again.",
                         false);
            return;
        }
        PresentSheet(L"A connection to Facebook isn't available at this time.  You can still play Turbo offline, but "
                     L"a connection is required to log in to Facebook and share scores with friends on the "
                     L"leaderboard.",
                     false);
    } else if (connection->HasError(CONNECTION_ERROR_NET_ERROR)) {
        connection->ClearError(CONNECTION_ERROR_NET_ERROR);
        PresentSheet(L"There was an error connecting to the server. Please check your internet connection and try "
                     L"again.",
                     true);
    } else if (connection->HasError(CONNECTION_ERROR_CLIENT_UPDATE)) {
        mGame->GotoLeaderboard();
    } else if (connection->GetFacebookState() == FACEBOOK_LOGGED_OUT) {
        LogOnce("FACEBOOK_OFFLINE");
    } else if (connection->GetFacebookState() == FACEBOOK_LOGGED_IN &&
               connection->GetDataState() == DATA_SYNCHRONIZED) {
        LogOnce("Going to leaderboard");
        mGame->GotoLeaderboard();
    }
}

// Sets mSheetOpen before the sheet exists, so no poll can open another. Without withCancel the
// sheet offers only PLAY OFFLINE, and the way back to the main menu is left out.
void TurboLoginScreen::PresentSheet(const wchar_t* text, bool withCancel) {
    mSheetOpen = true;
    auto* sheet = new ActionSheet(kSheetId, this, mGame, kOptionLook);
    sheet->SetText(text);
    sheet->SetDangerButton(kSheetButtonDanger, L"PLAY OFFLINE");
    if (withCancel) sheet->SetCancelButton(kSheetButtonCancel, L"CANCEL");
    sheet->Present();
}

void TurboLoginScreen::DialogButtonDepress(int dialog, int button) {
    if (dialog != kSheetId) {
        QokLogger::Warn(__LINE__, "DialogButtonDepress",
                        "UNHANDLED DIALOG BUTTON : dialog:" + std::to_string(dialog) +
                            " button:" + std::to_string(button));
        return;
    }
    // Cleared for whichever button answered, so polling can resume even if the id matches neither
    // branch below.
    mSheetOpen = false;
    if (button == kSheetButtonDanger) mGame->GotoInterfaceState(kStateHub);
    else if (button == kSheetButtonCancel) mGame->GotoInterfaceState(kStateMainMenu);
}

void TurboLoginScreen::ButtonDepress(int id) {
    if (id != kCancelButtonId) {
        QokLogger::Warn(__LINE__, "ButtonDepress", "UNHANDLED BUTTON : button:" + std::to_string(id));
        return;
    }
    QokLogger::Log(__LINE__, "ButtonDepress", "CANCEL BUTTON");
    // A press during a transition is logged but otherwise ignored, so it cannot ask for a second
    // state change.
    if (mTransactionInProgress) return;
    ConnectionManager* connection = ZorORAre::GetConnectionManager();
    if (connection != nullptr) {
        // Logs out only a login this showing began, but cancels the data sync in either case,
        // since TransitionInToState requests a refresh for existing sessions too.
        if (mStartedLogin) connection->Logout();
        connection->CancelDataSync();
    }
    mGame->GotoInterfaceState(kStateHub);
}

} // namespace Nuzo
