/*
 * Answers the board's questions and requests by handing them to the application object, which is
 * held by reference and must outlive this one. The profile, the music and the coin store may be
 * absent: each use of them here tests the pointer first, so the board gets a neutral answer (0,
 * false, -1 or an empty string) or the request is dropped. Apart from the tuning copy no state is
 * kept here, so an answer reflects the application at the moment of the call.
 */
#include "source/app/ZorORAreBoardServices.h"

#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "source/app/ZorORAre.h"
#include "source/board/EffectOverlay.h"
#include "source/board/GemImages.h"
#include "source/online/coins/CoinStoreInterface.h"
#include "source/profile/Profile.h"
#include "source/screens/ScreenParts.h"

namespace Nuzo {

namespace {
// The profile keeps the best level of modes 0 to 3 in these statistics.
constexpr int kFirstBestLevelStat = 9;
constexpr int kModesWithBestLevel = 4;

// One mapping and one range check for both reading and writing: mode 2 gives the address of
// statistic 9 + 2 = 11, while mode -1, mode 4 or a missing profile gives null, which callers must
// test. The pointer leads into the profile itself, so use it at once and don't keep it.
int* BestLevelStat(Profile* profile, int mode) {
    if (profile == nullptr || mode < 0 || mode >= kModesWithBestLevel) return nullptr;
    return &profile->mStats[kFirstBestLevelStat + mode];
}
} // namespace

int ZorORAreBoardServices::GameMode() const { return mApp.mGameMode; }

// The reference leads to one member that each call refills, so numbers read through an earlier
// reference change with the next call. A field added to ClassicTuning needs its own line here, or
// it keeps its initial value.
const ClassicTuning& ZorORAreBoardServices::Tuning() const {
    mTuning.classicTargetBase = mApp.mClassicTargetBase;
    mTuning.classicTargetStep = mApp.mClassicTargetStep;
    mTuning.classicMultiplierBase = mApp.mClassicMultBase;
    mTuning.classicMultiplierStep = mApp.mClassicMultStep;
    mTuning.endlessTargetBase = mApp.mEndlessTargetBase;
    mTuning.endlessTargetStep = mApp.mEndlessTargetStep;
    mTuning.endlessMultiplier = mApp.mEndlessMult;
    mTuning.actionTStart = mApp.mActionTargetStart;
    mTuning.actionUStart = mApp.mActionTargetGrowth;
    mTuning.actionUStep = mApp.mActionTargetGrowthStep;
    mTuning.actionMultiplierBase = mApp.mActionMultBase;
    mTuning.actionMultiplierStep = mApp.mActionMultStep;
    mTuning.moveGraceBase = mApp.mActionFallBase;
    mTuning.moveGraceFactor = mApp.mActionFallSlope;
    mTuning.moveGraceCap = mApp.mActionFallCap;
    return mTuning;
}

void ZorORAreBoardServices::PlaySample(int soundId) { mApp.PlaySample(soundId); }

void ZorORAreBoardServices::PlaySample(int soundId, int pan) { mApp.PlaySample(soundId, pan); }

// The cast also yields null for a null pointer, so text asked for before the overlay is built is
// dropped.
void ZorORAreBoardServices::DoStrechyText(const std::wstring& text, int size, const Color& color, Font* font) {
    if (auto* overlay = dynamic_cast<EffectOverlay*>(mApp.mEffectOverlay)) overlay->DoStrechyText(text, size, color, font);
}

bool ZorORAreBoardServices::WantsHint(int bit) const {
    return mApp.mProfile != nullptr && mApp.mProfile->WantsHint(bit);
}

void ZorORAreBoardServices::DisableHint(int bit) {
    if (mApp.mProfile != nullptr) mApp.mProfile->DisableHint(bit);
}

// No alert screen yet: the tip is not shown, and the board goes on unpaused.
void ZorORAreBoardServices::GotoInterfaceState(int state) { mApp.GotoInterfaceState(state); }

void ZorORAreBoardServices::AddGameLeftBeforeFirstMove() {
    if (mApp.mProfile != nullptr) Profile::CountUp(mApp.mProfile->mGamesPlayed);
}

int ZorORAreBoardServices::BestLevel(int mode) const {
    const int* stat = BestLevelStat(mApp.mProfile.get(), mode);
    return stat != nullptr ? *stat : 0;
}

// Overwrites whatever is stored, even a higher level; comparing with BestLevel first is up to the
// caller.
void ZorORAreBoardServices::SetBestLevel(int mode, int levelIndex) {
    if (int* stat = BestLevelStat(mApp.mProfile.get(), mode)) *stat = levelIndex;
}

int ZorORAreBoardServices::GetInteger(const std::string& key) const { return mApp.GetInteger(key); }

void ZorORAreBoardServices::PlayMusic(int track, int offset) {
    if (mApp.mMusicInterface != nullptr) mApp.mMusicInterface->PlayMusic(track, offset);
}

// A strip of 5 columns and 2 rows has 10 cels. A missing image counts as 1 rather than 0, so the
// count can still serve as a divisor.
int ZorORAreBoardServices::GemCelCount(int color) const {
    const Image* image = GemImage(color);
    return image != nullptr ? image->mNumCols * image->mNumRows : 1;
}

int ZorORAreBoardServices::GetStat(int index) const {
    const bool known = mApp.mProfile != nullptr && index >= 0 && index < Profile::kNumStats;
    return known ? mApp.mProfile->mStats[index] : 0;
}

// Statistics 9 to 12 are the ones BestLevel reads, so SetStat(10, 7) makes BestLevel(1) answer 7.
void ZorORAreBoardServices::SetStat(int index, int value) {
    if (mApp.mProfile != nullptr && index >= 0 && index < Profile::kNumStats) mApp.mProfile->mStats[index] = value;
}

int ZorORAreBoardServices::GetScorePos(int mode, int score) const {
    return mApp.mProfile != nullptr ? mApp.mProfile->GetScorePos(mode, score) : -1;
}

void ZorORAreBoardServices::EnterScore(const std::wstring& name, int mode, int score, int level) {
    if (mApp.mProfile != nullptr) mApp.mProfile->EnterScore(name, mode, score, level);
}

std::wstring ZorORAreBoardServices::LastEnteredName() const {
    return mApp.mProfile != nullptr ? mApp.mProfile->mLastName : std::wstring();
}

std::string ZorORAreBoardServices::DocumentsDir() const { return GetDocumentsDir(); }

// ZorORAre::DoGameOver reads this place to choose the sound and the next screen, so it has to be
// set before DoGameOver is called. There -1 means no place and 0 earns the special sound.
void ZorORAreBoardServices::SetLastHighScorePos(int place) { mApp.mLastHighScorePos = place; }

void ZorORAreBoardServices::DoGameOver(bool newHighScore) { mApp.DoGameOver(newHighScore); }

bool ZorORAreBoardServices::FocusPaused() const { return mApp.FocusPaused(); }

// The store is given a bare pointer, so a listener must be taken off before it is destroyed, as
// ZorORAreBoardScreen does in its destructor. That screen also asks for removal when the board may
// not be listening, so removal has to bear a listener that was not added.
void ZorORAreBoardServices::ListenToCoinStore(CoinStoreListener* listener, bool listen) {
    if (mApp.mCoinStoreInterface.get() == nullptr) return;
    if (listen)
        mApp.mCoinStoreInterface->AddCoinStoreListener(listener);
    else
        mApp.mCoinStoreInterface->RemoveCoinStoreListener(listener);
}

void ZorORAreBoardServices::PresentNoticeSheet(int dialogId, DialogListener* listener, const std::wstring& text) {
    PresentOkSheet(dialogId, listener, &mApp, true, text);
}

} // namespace Nuzo
