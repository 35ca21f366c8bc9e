// The loading thread and, once it has ended, the building of every screen
// into its slot on the main thread.

#include "AtlasResources/AtlasImageGlobals.h"
#include "AtlasResources/AtlasResources.h"
#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/text/PropertiesParser.h"
#include "NuzoAppFramework/text/PropertyMaps.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/app/ZorORAreOverlayHost.h"
#include "source/board/EffectOverlay.h"
#include "source/profile/Profile.h"
#include "source/onlinescreens/BoostValidationScreen.h"
#include "source/onlinescreens/BoostBuyMenu.h"
#include "source/onlinescreens/CoinStore.h"
#include "source/onlinescreens/LeaderboardWidget.h"
#include "source/onlinescreens/RareGemScreens.h"
#include "source/onlinescreens/ThankYouScreen.h"
#include "source/onlinescreens/TurboLevelUpScreen.h"
#include "source/onlinescreens/TurboLoginScreen.h"
#include "source/onlinescreens/TurboMessageScreen.h"
#include "source/onlinescreens/TurboRewardScreen.h"
#include "source/screens/BackgroundWidget.h"
#include "source/screens/GameOverDialog.h"
#include "source/screens/HelpScreen.h"
#include "source/screens/HighScoreDialog.h"
#include "source/screens/MoreGamesFeed.h"
#include "source/screens/HighScoreNameDialog.h"
#include "source/screens/MainMenu.h"
#include "source/screens/MoreGamesDialog.h"
#include "source/screens/OptionsDialog.h"
#include "source/screens/TurboOptionsDialog.h"
#include "source/online/FacebookInterface.h"

#include <cstdio>

namespace Nuzo {

namespace {

constexpr int kNewContentHint = 9;
// Indices into gInterfaceStateStatusBar, whose entries LoadingThreadCompleted sets to 0 on a
// tablet.
constexpr int kStatusBarOffOnTablet[] = {3, 4, 5};
constexpr int kDeviceTablet = 2;

} // namespace

// The exchange returns the old flag, so only the first failure stores its text; a later one just
// prints that first text again. The flag goes up before the text is written, so read the text only
// once the loading thread has ended, as LoadingThreadCompleted does.
void ZorORAre::FailLoading(const std::string& text) {
    if (!mLoadingFailed.exchange(true)) mLoadingError = text.empty() ? "loading failed" : text;
    std::fprintf(stderr, "%s\n", mLoadingError.c_str());
}

// True means only that loading was not aborted. A resource that failed is not reported here, so
// the caller must still ask HadError. The abort flag is tested before each resource, so an abort
// waits for the one being loaded, and it is tested again at the end to catch one that came during
// the last.
bool ZorORAre::LoadGroup(const std::string& group) {
    mResourceManager->StartLoadResources(group);
    while (!mLoadingAborted.load() && mResourceManager->LoadNextResource()) ++mLoadingTaskDone;
    return !mLoadingAborted.load();
}

// Has to run between the two groups: the sheets exist only after ExtractAtlasesResources, and the
// fonts of the second group look for their layers while they load.
void ZorORAre::CutAtlasSheets() {
    UnpackGameAtlasImages();
    UnpackGame2AtlasImages();
    UnpackShellAtlasImages();
    UnpackShell2AtlasImages();
    UnpackExtrasAtlasImages();
    UnpackAdditivesAtlasImages();
    // The fonts of the group "Main" take these sub-images as their layers
    // instead of reading image files.
    const std::string fonts = GetResourceDir() + "fonts/";
    // The keys are full paths without a file extension; a changed font or folder name must be
    // changed here as well.
    RegisterImageForPath(fonts + "ContinuumBold_TimerGlow_layer0", IMAGE_FONT_TIMER_LAYER0);
    RegisterImageForPath(fonts + "ContinuumBold_TimerGlow_layer1", IMAGE_FONT_TIMER_LAYER1);
    RegisterImageForPath(fonts + "ContinuumBold_Score_layer0", IMAGE_FONT_SCORE_LAYER0);
}

// Runs on the loading thread. The total covers both groups and is set before the first load, so
// that mLoadingTaskDone can be measured against it: 6 atlases and 200 other resources would make
// 206 steps. An abort returns without a word, while a failure goes through FailLoading, which is
// how LoadingThreadCompleted tells the two apart.
void ZorORAre::LoadingThreadProc() {
    mLoadingTaskTotal = mResourceManager->GetNumResources(kAtlasesGroup) + mResourceManager->GetNumResources(kMainGroup);
    if (!LoadGroup(kAtlasesGroup)) return;
    // HadError comes first, so nothing is extracted from a group that did not load whole.
    if (mResourceManager->HadError() || !ExtractAtlasesResources(mResourceManager.get())) {
        FailLoading(mResourceManager->GetErrorText());
        return;
    }
    CutAtlasSheets();
    if (!LoadGroup(kMainGroup)) return;
    if (mResourceManager->HadError() || !ExtractMainResources(mResourceManager.get())) {
        FailLoading(mResourceManager->GetErrorText());
        return;
    }
    // Reached only when both groups are in. This run's update check starts later, in
    // LoadingThreadCompleted, so an update installed here cannot come from it.
    mContentUpdateDriver->ApplyUpdates(MoreGamesFeed::ContentFileLimit);
    if (mContentUpdateDriver->UpdateWasInstalled() && mProfile != nullptr) mProfile->EnableHint(kNewContentHint);
}

// The slot table takes over the screens made here with new. mMainMenu, mOptionsDialog and
// mEffectOverlay are second pointers to screens in the table, so they must not be deleted on their
// own.
void ZorORAre::BuildScreens() {
    // The order in which the screens are made: the menu, the options, the
    // first board (always a classic one: the game mode is 0 at start-up),
    // the effect overlay and the backdrop, then slots 7 to 26 in turn.
    mMainMenu = new MainMenu(this);
    mOptionsDialog = new OptionsDialog(this, false);
    // NewBoardScreen also sets mBoard and mBoardMode, so from here on the application has a board
    // though no game has begun. DoNewGame later puts a fresh one in its place.
    InterfaceWidget* board = NewBoardScreen();
    mEffectOverlay = new EffectOverlay(this, std::make_unique<ZorORAreOverlayHost>(*this));
    mInterfaceWidgets[SLOT_BACKDROP] = new BackgroundWidget(this);
    mInterfaceWidgets[SLOT_MAIN_MENU] = mMainMenu;
    mInterfaceWidgets[SLOT_BOARD] = board;
    mInterfaceWidgets[SLOT_OVERLAY] = mEffectOverlay;
    mInterfaceWidgets[SLOT_OPTIONS] = mOptionsDialog;
    mInterfaceWidgets[SLOT_HIGH_SCORES] = new HighScoreDialog(this);
    mInterfaceWidgets[SLOT_HUB] = new LeaderboardWidget(this);
    mInterfaceWidgets[SLOT_NAME_ENTRY] = new HighScoreNameDialog(this);
    mInterfaceWidgets[SLOT_GAME_OVER] = new GameOverDialog(this);
    mInterfaceWidgets[SLOT_REWARD] = new TurboRewardScreen(this);
    mInterfaceWidgets[SLOT_BOOST_VALIDATION] = new BoostValidationScreen(this);
    mInterfaceWidgets[SLOT_HELP] = new HelpScreen(this);
    mInterfaceWidgets[SLOT_MORE_GAMES] = new MoreGamesDialog(this);
    mInterfaceWidgets[SLOT_LOGIN] = new TurboLoginScreen(this);
    // Each slot gets an object of its own, since sharing one would leave three table entries
    // leading to the same widget.
    for (int slot : {SLOT_UPDATE_MESSAGE, SLOT_COIN_AWARD_MESSAGE, SLOT_LIMIT_MESSAGE})
        mInterfaceWidgets[slot] = new TurboMessageScreen(this);
    mInterfaceWidgets[SLOT_COIN_STORE] = new CoinStore(this);
    mInterfaceWidgets[SLOT_BOOST_MENU] = new CBoostBuyMenu(this);
    mInterfaceWidgets[SLOT_THANK_YOU] = new ThankYouScreen(this);
    mInterfaceWidgets[SLOT_TURBO_OPTIONS] = new TurboOptionsDialog(this);
    mInterfaceWidgets[SLOT_LEVEL_UP] = new TurboLevelUpScreen(this);
    mInterfaceWidgets[SLOT_HARVEST] = new RaregemHarvest(this);
    mInterfaceWidgets[SLOT_SHARE] = new RaregemShare(this);
    mInterfaceWidgets[SLOT_NO_SHARES] = new RareGemsNoShares(this);
    // Slot 0 is left out, and a slot without a screen stays null, so users of the table must test
    // for that. The board already has its order and size from NewBoardScreen; setting the same
    // values again changes nothing.
    for (int slot = 1; slot < kNumScreenSlots; ++slot) {
        if (mInterfaceWidgets[slot] == nullptr) continue;
        mInterfaceWidgets[slot]->mZOrder = gWidgetZOrder[slot];
        mInterfaceWidgets[slot]->Resize(0, 0, mWidth, mHeight);
    }
}

// Runs on the main thread after the loading thread has ended. The order matters: the song is
// loaded before the menu comes up, and the slots are filled before GotoInterfaceState moves
// between them. The update check comes last, so trouble with its properties file does not keep the
// menu away.
void ZorORAre::LoadingThreadCompleted() {
    if (mLoadingFailed.load()) {
        // Screens built on missing resources would draw from null images:
        // keep the loading screen, whose pictures are the program's own.
        QokLogger::Warn(__LINE__, __FUNCTION__, "loading failed, no screen is built: " + mLoadingError);
        return;
    }
    if (mLoadingAborted.load()) return;
    if (mMusicInterface) mMusicInterface->LoadMusic(0, GetResourceDir() + "music/RidiveDididor.caf");
    BuildScreens();
    mFacebookInterface->resume();
    GotoInterfaceState(kStateMainMenu);
    const std::string updatePrefix = ReadContentProperties();
    if (!updatePrefix.empty()) StartContentUpdateCheck(updatePrefix);
    // This edits the global table in place, so the change holds for the rest of the run.
    if (mDeviceType == kDeviceTablet)
        for (int state : kStatusBarOffOnTablet) gInterfaceStateStatusBar[state] = 0;
}

// Gives an empty string in three cases: the file cannot be parsed, the property is missing, or its
// value is empty. The caller treats them alike and starts no check; only the log tells them apart.
std::string ZorORAre::ReadContentProperties() {
    PropertyMaps properties;
    PropertiesParser parser(properties);
    if (!parser.ParsePropertiesFile(GetResourceDir() + "properties/content.xml")) {
        QokLogger::Log(__LINE__, __FUNCTION__,
                       "Content Update: Failed to parse properties file: " + WStringToString(parser.GetErrorText()));
        return {};
    }
    // Every string and integer property goes into the application's settings before the prefix is
    // looked up, so the others are available through calls such as GetInteger even when updates
    // are off.
    for (const auto& [key, value] : properties.mStringProps) SetString(key, value);
    for (const auto& [key, value] : properties.mIntProps) SetInteger(key, value);
    // Looked up in the parsed file and not in the settings, so a value set elsewhere does not turn
    // updates on.
    const auto site = properties.mStringProps.find("ContentUpdateSitePrefix");
    if (site == properties.mStringProps.end()) {
        QokLogger::Log(__LINE__, __FUNCTION__, "Content Update: Failed to find property 'ContentUpdateSitePrefix'.");
        return {};
    }
    // An empty prefix is how a bundle says it has no update site.
    const std::string prefix = WStringToString(site->second);
    if (prefix.empty())
        QokLogger::Log(__LINE__, __FUNCTION__, "Content Update: no update site is set; updates are off.");
    return prefix;
}

// Expects a prefix that is not empty, which the caller checks. The loading thread is over by now,
// so whatever the check finds comes too late for this run's ApplyUpdates. The language is fixed
// and does not follow the device.
void ZorORAre::StartContentUpdateCheck(const std::string& prefix) {
    QokLogger::Log(__LINE__, __FUNCTION__, "Content Update: URL=" + prefix);
    mContentUpdateDriver->CheckForUpdates(prefix, mProductName, "en-us");
}

} // namespace Nuzo
