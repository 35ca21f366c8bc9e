/*
 * Passes the one-minute board's requests on to the application's parts. Each part is looked up
 * through mApp at the moment of the call, so an overlay, hub screen or profile that appears or
 * changes later is picked up without notice. Requests to one that is absent are dropped, or
 * answered with false for a hint. Sounds, state changes and the end of the game go straight to the
 * application.
 */
#include "source/app/ZorORAreTurboServices.h"

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "source/app/ZorORAre.h"
#include "source/app/ZorORAreBoardServices.h"
#include "source/board/EffectOverlay.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/profile/Profile.h"

namespace Nuzo {

// mService may be built before the application's online service exists; Online() hands it out only
// once mFacebookInterface is set.
ZorORAreTurboServices::ZorORAreTurboServices(ZorORAre& app) : mApp(app), mService(app) {}

// The choice is made afresh on each call: the replacement first, then the application's service,
// then the offline answer. A caller that keeps the reference would miss a later switch.
TurboOnline& ZorORAreTurboServices::Online() {
    if (mOnline != nullptr) return *mOnline;
    if (mApp.mFacebookInterface.get() != nullptr) return mService;
    return mOffline;
}

void ZorORAreTurboServices::DoStrechyText(const std::wstring& text, int extra, const Color& color, Font* font) {
    if (auto* overlay = dynamic_cast<EffectOverlay*>(mApp.mEffectOverlay)) overlay->DoStrechyText(text, extra, color, font);
}

void ZorORAreTurboServices::DoMovingText(const std::wstring& text, int showTicks, int moveDelay, int moveTicks,
                                         int targetX, int targetY, const Color& color, Font* font) {
    if (auto* overlay = dynamic_cast<EffectOverlay*>(mApp.mEffectOverlay))
        overlay->DoMovingText(text, showTicks, moveDelay, moveTicks, targetX, targetY, color, font);
}

void ZorORAreTurboServices::UpdateCoinEarned(int coins) {
    if (auto* hub = dynamic_cast<LeaderboardWidget*>(mApp.mInterfaceWidgets[ZorORAre::SLOT_HUB])) hub->UpdateCoinEarned(coins);
}

void ZorORAreTurboServices::ShareBackdropWithHub(int backdropIndex) {
    if (auto* hub = dynamic_cast<LeaderboardWidget*>(mApp.mInterfaceWidgets[ZorORAre::SLOT_HUB]))
        hub->mBackdropIndex = backdropIndex;
    // The hub gets the index unchecked; the range test only guards the name lookup, so -1 is
    // logged as "none".
    const bool named = backdropIndex >= 0 && backdropIndex < static_cast<int>(mApp.mBackdropNames.size());
    QokLogger::Log(__LINE__, __FUNCTION__,
                   StrFormat("one-minute board and hub backdrop %d (%s)", backdropIndex,
                             named ? mApp.mBackdropNames[backdropIndex].c_str() : "none"));
}

void ZorORAreTurboServices::PlaySample(int soundId) { mApp.PlaySample(soundId); }

void ZorORAreTurboServices::PlaySample(int soundId, int pan) { mApp.PlaySample(soundId, pan); }

bool ZorORAreTurboServices::IsDialogOpen(int dialogId) const { return mApp.GetDialog(dialogId) != nullptr; }

bool ZorORAreTurboServices::IsLandscape() const { return mApp.mIsLandscape; }

bool ZorORAreTurboServices::WantsHint(int bit) const {
    return mApp.mProfile != nullptr && mApp.mProfile->WantsHint(bit);
}

void ZorORAreTurboServices::CountPlayUpdate(bool landscape) {
    if (mApp.mProfile == nullptr)
        return;
    // The total grows with either orientation's counter: 300 calls, 100 of them in landscape, add
    // 300, 100 and 200.
    ++mApp.mProfile->mTurboPlayTicks;
    ++(landscape ? mApp.mProfile->mTurboLandscapeTicks : mApp.mProfile->mTurboPortraitTicks);
}

void ZorORAreTurboServices::GotoInterfaceState(int state) { mApp.GotoInterfaceState(state); }

void ZorORAreTurboServices::DoGameOver(bool completed) { mApp.DoGameOver(completed); }

// Dereferenced without a test, so mBoardServices must exist before a board asks for its host.
BoardServices& ZorORAreTurboServices::BoardHost() { return *mApp.mBoardServices; }

} // namespace Nuzo
