#include "source/app/ZorORAre.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/log/LogMailAlert.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/app/PlainAlert.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/app/ZorORAreTurboServices.h"
#include "source/board/Board.h"
#include "source/interface/InterfaceWidget.h"
#include "source/profile/Profile.h"
#include "source/screens/LoadingScreen.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/online/ConnectionManager.h"
#include "source/online/FacebookInterface.h"
#include "source/online/OnlinePlatform.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/toolkit/CurvedVal.h"

#include "Common/CommonConversions.h"

#include <cstring>

namespace Nuzo {

ZorORAre* ZorORAre::sInstance = nullptr;

namespace {
constexpr int kNumBackdrops = 18;
// "Logs Saved" and "Message Failed!": what became of the log mail.
constexpr int kAlertLogMail = 61;
} // namespace

ZorORAre::ZorORAre() {
    sInstance = this;
    ResetSaveFailures();
    CurvedVal::SetUpdateCountSource(this);
    mProductName = "Dududuziz2";
    mWorkerThread = std::make_unique<WorkerThread>();
    mConnectionManager = std::make_unique<ConnectionManager>(this);
    mSfxVolume = 0.85;
    mCoinStoreInterface = CoinStoreInterface::createCoinStoreInterface(this);
    // Before the service, which keeps it: the score report asks for the
    // share of the rare gem played and brings back its share id.
    mViralSharingManager = std::make_unique<ViralSharingManager>();
    mFacebookInterface = FacebookInterface::createFacebookInterface(this);
    mConnectionManager->SetService(mFacebookInterface.get());
    mFacebookInterface->addListener(mConnectionManager.get());
    mBoardServices = std::make_unique<ZorORAreBoardServices>(*this);
    mTurboServices = std::make_unique<ZorORAreTurboServices>(*this);
    SetLogMailAlertPresenter([this](const std::string& title, const std::string& message, const std::string& button) {
        PresentPlainAlert(*this, kAlertLogMail, NuzoCommon::UTF8StringToWString(title), message,
                          NuzoCommon::UTF8StringToWString(button));
    });
}

ZorORAre::~ZorORAre() {
    // The loading thread may still be running when Shutdown was never called.
    mLoadingAborted = true;
    WaitForLoadingThread();
    DestroyReloadableResources();
    DismissOpenDialogsAtOnce();
    ListenToBoardBoosts(false);
    for (InterfaceWidget*& screen : mInterfaceWidgets) {
        if (screen != nullptr) {
            if (screen->mParent != nullptr) screen->mParent->RemoveWidget(screen);
            SafeDeleteWidget(screen);
        }
        screen = nullptr;
    }
    mMainMenu = mOptionsDialog = mEffectOverlay = nullptr;
    mBoard = nullptr;
    ProcessSafeDeleteList();
    mProfile.reset();
    // The profile was the last of the game's own saves: what they could not
    // write is lost now, and the player is told what.
    if (mShutDown) SayWhatIsLost();
    // The service goes first, and before the members would end it: while it
    // ends it may still call the connection manager, declared after it.
    mFacebookInterface->removeListener(mConnectionManager.get());
    mFacebookInterface.reset();
    mConnectionManager.reset();
    mBackgroundImageLandscape.Release();
    mBackgroundImagePortrait.Release();
    mBackdropNames.clear();
    if (sInstance == this) {
        sInstance = nullptr;
        SetLogMailAlertPresenter(nullptr);
        CurvedVal::SetUpdateCountSource(nullptr);
    }
}

void ZorORAre::SetTuning() {
    mClassicTargetBase = 500;
    mClassicTargetStep = 150.0;
    mClassicMultBase = 1.0;
    mClassicMultStep = 0.5;
    mEndlessTargetBase = 500;
    mEndlessTargetStep = 150.0;
    mEndlessMult = 10.0;
    mActionTargetStart = 300;
    mActionTargetGrowth = 50.0;
    mActionTargetGrowthStep = 10.0;
    mActionMultBase = 20.0;
    mActionMultStep = 10.0;
    mActionFallBase = 0.2;
    mActionFallSlope = 0.002;
    mActionFallCap = 1.0;
}

void ZorORAre::InitHook() {
    mProfile = std::make_unique<Profile>();
    mCheatsEnabled = false;
    // The backdrops are made on the worker thread: a system that cannot
    // give it a thread cannot run the game.
    if (!mWorkerThread->IsRunning()) {
        FailStart("the worker thread could not be started");
        return;
    }
    if (!mResourceManager->ParseResourcesFile(kManifestName)) {
        // No manifest, no game: stay on an empty screen, start nothing, and
        // let the shell report the reason.
        FailLoading(mResourceManager->GetErrorText());
        mAutoStartLoading = false;
        return;
    }
    SetSfxVolume(mProfile->mSfxVolume);
    SetMusicVolume(mProfile->mMusicVolume);
    if (mMusicInterface) {
        mMusicInterface->SetDefaultFadeIn(0.0f);
        mMusicInterface->SetDefaultFadeOut(0.006f);
    }
    SetTuning();
    BuildBackdropList();

    mIsLandscape = OrientationIsLandscape(mOrientation);
    mCurrentState = kStateLoading;
    auto* loading = new LoadingScreen(this);
    loading->mZOrder = gWidgetZOrder[SLOT_LOADING];
    loading->Resize(0, 0, mWidth, mHeight);
    loading->InitInterfaceState(kStateLoading, 1, mIsLandscape ? 1 : 0);
    mInterfaceWidgets[SLOT_LOADING] = loading;
    mWidgetManager->AddWidget(loading);
    SetIdleTimerDisabled(gInterfaceStateIdleTimer[kStateLoading] == 0);
    StartLoadingThread();
}

void ZorORAre::BuildBackdropList() {
    mBackdropNames.clear();
    for (int i = 1; i <= kNumBackdrops; ++i) mBackdropNames.push_back(StrFormat("landscape%d", i));
}

void ZorORAre::UpdateFrames() {
    QokLogger::Update();
    PumpOnlineTransport();
    mConnectionManager->Update();
    NuzoAppBase::UpdateFrames();
    // A failed product refresh is tried again on every step outside a game.
    if (mProductRefreshPending && mFacebookInterface != nullptr && mCurrentState != kStatePlaying) RefreshProducts();
}

void ZorORAre::Shutdown() {
    if (mShutDown) return;
    mShutDown = true;
    // No save point follows these saves (and the profile's, as the game is
    // destroyed): a failure is said with what it loses, not as waiting.
    BeginLastSaves();
    if (!mLoadingHandled) {
        mLoadingAborted = true;
        WaitForLoadingThread();
    }
    mWorkerThread->WaitForTask();
    // Only a game under way is worth resuming: a finished or untouched board
    // would come back as a saved game on the next start.
    if (mBoard != nullptr && mBoard->IsInProgress()) mBoard->SaveGame();
    // A start that failed changed nothing the cache holds (no server was
    // asked, no game played), and memory may be what ran out: writing it
    // again could only fail.
    if (!StartFailed()) mFacebookInterface->save();
    NuzoAppBase::Shutdown();
}

void ZorORAre::HandleOpenURLRequest(const char* url) {
    if (url == nullptr) return;
    if (mFacebookInterface->HandleOpenURLRequest(url)) return;
    if (mViralSharingManager->HandleOpenURLRequest(url)) return;
    // Launch URLs are outside input: log only their length, never their text.
    QokLogger::Log(__LINE__, __FUNCTION__, StrFormat("ignored launch URL of %zu characters", std::strlen(url)));
}

bool ZorORAre::ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION orientation) {
    return NuzoAppBase::ShouldAutorotateToInterfaceOrientation(orientation);
}

bool ZorORAre::GetScoreHook(int& score) {
    if (mBoard == nullptr) return false;
    score = mBoard->mScore;
    return true;
}

} // namespace Nuzo
