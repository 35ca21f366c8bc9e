// The harvest, share and no-shares boxes: their buttons, sheets and set-up.
#include "source/onlinescreens/RareGemDisplays.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSpecialButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/CoinStoreGate.h"
#include "source/onlinescreens/CoinsCounter.h"
#include "source/onlinescreens/ImageSize.h"
#include "source/online/coins/ViralSharingManager.h"
#include "source/interface/InterfaceStates.h"
#include "source/onlinescreens/OnlineScreenConstants.h"

namespace Nuzo {

namespace {

// Button ids of the no-coins sheet. Other sheets use 1002 too, so the handler compares the sheet
// id along with the button id.
constexpr int kYes = 1002;
constexpr int kNo = 1001;

// Indexed by gem type minus kDarozidir, so the order here must follow the gem type constants.
// Callers check IsRareGem before indexing.
const wchar_t* const kRareGemDesc[] = {
    L"What a find! These glowing lunar fragments fall to earth only once in a century. Harvest one to unleash three "
    L"potent Star Gems in your very next game.",
    L"Found deep below the Earth, these amber stones cage a wild feline energy aching to be free! The power will be "
    L"unleashed at the end of your next game.",
    L"Call six Vevarez Iriris in your next game! Match them with any color to unleash a fiery shockwave and earn point "
    L"bonuses.  A lucky few will find Gold Coins!",
};
const wchar_t* const kRareGemShareText =
    L"Share this Rare Gem with your friends!  Your gem has fractured into pieces which friends can redeem for Rare "
    L"Gems\nof their own!";
const wchar_t* const kSorryText =
    L"All the Rare Gem crystals from this post have been claimed.  Discover your own Rare Gem now!";

// The button starts at 0,0 and takes the size of its icon. That size must be set before layout,
// since StackAbove and the no-shares box compute positions from it.
PodSpecialButton* BoxButton(int id, Image* icon, Image* pressed, Image* label, ButtonListener* listener) {
    auto* button = new PodSpecialButton(id, 0, 0, icon, pressed, nullptr, listener, false, label, true);
    button->Resize(0, 0, WidthOf(icon), HeightOf(icon));
    return button;
}

} // namespace

// ---------------------------------------------------------------------------
// Harvest

RareGemHarvestDisplay::RareGemHarvestDisplay(ZorORAre* app) : RaregemDisplay(app) {
    mAbandonButton = BoxButton(BUTTON_ABANDON, IMAGE_RG_BTN_CANCEL, IMAGE_RG_BTN_CANCEL_SELECTED, IMAGE_RG_LABEL_ABANDON, this);
    Image* green = IMAGE_RG_BTN_GREEN;
    mHarvestButton = new PodHarvestButton(BUTTON_HARVEST, 0, 0, green, IMAGE_RG_BTN_GREEN_SELECTED, nullptr, this, false);
    mHarvestButton->Resize(0, 0, WidthOf(green), HeightOf(green));
    mCoinsCounter = new CoinsCounter(BUTTON_COINS, true, false, true, app->mFacebookInterface.get(), this);
    // The stack overlaps each widget's clear bottom strip with the top of the
    // one below it; added bottom-most last, the lower widget is asked first
    // for a touch there, so a tap on the visible ABANDON never harvests.
    AddWidget(mHarvestButton);
    AddWidget(mAbandonButton);
    AddWidget(mCoinsCounter);
}

RareGemHarvestDisplay::~RareGemHarvestDisplay() = default;

// The price on the harvest button is fetched here and not in SetupForState, so a new price shows
// up only after the type is set again.
void RareGemHarvestDisplay::SetGemType(const int& type) {
    RaregemDisplay::SetGemType(type);
    mHarvestButton->mCoinAmount = mApp->mFacebookInterface->getPriceForBoost(type);
}

// Everything the base class lays out around (description, stack height, text column factor and top
// margin) has to be set before its SetupForState runs at the end.
void RareGemHarvestDisplay::SetupForState(int state, int visible, int landscape) {
    Resize(0, 0, mApp->mWidth, mApp->mHeight);
    const int W = mWidth, H = mHeight;
    mDescription = IsRareGem(mGemType) ? kRareGemDesc[mGemType - kDarozidir] : L"";
    mCoinsCounter->SetCoinTotal(mApp->GetCoinCount(), true);
    // StackAbove adds to this total, so without the reset the stack would grow with each set-up.
    mButtonStackHeight = 0;
    if (landscape != 0) {
        mButtonColumnWidth = W >> 1;
        mButtonTop = H - 29;
        // With W = 480 the column is 240 wide and starts at 240 - 9 = 231, so the buttons are
        // centred on x = 351, in the right half.
        mButtonColumnX = (W >> 1) - static_cast<int>(0.02 * W);
    } else {
        // The lift raises the whole stack, because the other widgets are placed from mButtonTop
        // upwards. With H = 480 and a lift of 15 the stack starts at 446.
        const int lift = mGemType == kDarozidir ? 5 : mGemType == kVevarezIriri ? 15 : 0;
        mButtonColumnWidth = W;
        mButtonTop = H - 19 - lift;
        mButtonColumnX = 0;
    }
    // Runs before the stacking so that any size the counter sets here is the one StackAbove reads.
    mCoinsCounter->SetupForState(state, visible, landscape);
    // The list runs from bottom to top: the counter is lowest, HARVEST highest.
    for (Widget* widget : std::initializer_list<Widget*>{mCoinsCounter, mAbandonButton, mHarvestButton}) StackAbove(widget);
    mTextColumnFactor = 0.5f;
    // With H = 480 this gives 13 + 5 = 18.
    mTopMargin = H / 35 + 5;
    RaregemDisplay::SetupForState(state, visible, landscape);
}

void RareGemHarvestDisplay::ButtonDepress(int id) {
    if (!AcceptsInput()) return;
    switch (id) {
    case BUTTON_HARVEST: Harvest(); return;
    case BUTTON_ABANDON: Abandon(); return;
    case BUTTON_COINS:
        TryOpenCoinStore(*mApp, kStateCoinStoreFromHarvest, this,
                         L"Unable to retrieve information from the server. Please refresh and try again.");
        return;
    default: return;
    }
}

void RareGemHarvestDisplay::Harvest() {
    // A false result is treated as too few coins: the player gets the question sheet, and the box
    // stays open with its gem unchanged.
    if (!mApp->mFacebookInterface->HarvestRareGem(mGemType)) {
        auto* sheet = new ActionSheet(kSheetNoCoins, this, mApp, true);
        sheet->SetText(L"Not enough Coins.  Add more Coins?");
        sheet->AddButton(kYes, L"YES");
        sheet->AddButton(kNo, L"NO");
        sheet->Present();
        return;
    }
    switch (mGemType) {
    case kDarozidir: mApp->PlaySample(SOUND_DAROZIDIR_HARVEST); break;
    case kDozaZiz: mApp->PlaySample(SOUND_LC_HARVEST); break;
    case kVevarezIriri: mApp->PlaySample(SOUND_VEVAREZ_HARVEST); break;
    default: break;
    }
    mApp->GotoInterfaceState(kStateBoostMenu);
}

void RareGemHarvestDisplay::Abandon() {
    // The sound depends on the gem type, so this test must come before SetGemType(0) below.
    if (mGemType == kDozaZiz) mApp->PlaySample(SOUND_LC_CANCEL);
    mApp->mFacebookInterface->DestroyRareGem();
    SetGemType(0);
    mApp->GotoInterfaceState(kStateBoostMenu);
}

void RareGemHarvestDisplay::DialogButtonDepress(int dialog, int button) {
    // Comes before the input check so that the sheet's owner learns of the closing even when the
    // box no longer accepts input.
    ForgetNetworkSheet(dialog);
    if (!AcceptsInput()) return;
    // NO, or closing the sheet without a choice, matches neither branch and leaves the player in
    // the box.
    if (dialog == kSheetNoCoins && button == kYes) mApp->GotoInterfaceState(kStateCoinStoreFromHarvest);
    else if (dialog == kSheetRareGemNetwork && button == kRareGemNetworkOk) mApp->GotoLeaderboard();
}

// ---------------------------------------------------------------------------
// Share

RareGemShareDisplay::RareGemShareDisplay(ZorORAre* app) : RaregemDisplay(app) {
    mTitleImage = IMAGE_RG_USED_LABEL;
    mCancelButton = BoxButton(BUTTON_CANCEL, IMAGE_RG_BTN_CANCEL, IMAGE_RG_BTN_CANCEL_SELECTED, IMAGE_RG_LABEL_CANCEL, this);
    mShareButton = BoxButton(BUTTON_SHARE, IMAGE_RG_BTN_GREEN, IMAGE_RG_BTN_GREEN_SELECTED, IMAGE_RG_LABEL_SHARE, this);
    // As in the harvest box: the lower CANCEL is asked first where SHARE's
    // clear bottom strip lies over it.
    AddWidget(mShareButton);
    AddWidget(mCancelButton);
}

RareGemShareDisplay::~RareGemShareDisplay() = default;

// The id "NONE" means that no share id has arrived yet; a missing sharing manager counts the same.
bool RareGemShareDisplay::ShareIdArrived() {
    ViralSharingManager* sharing = ZorORAre::GetViralSharingManager();
    return sharing != nullptr && sharing->GetRID() != "NONE";
}

void RareGemShareDisplay::SetupForState(int state, int visible, int landscape) {
    Resize(0, 0, mApp->mWidth, mApp->mHeight);
    const int W = mWidth, H = mHeight;
    // Drops the pointer left from an earlier showing, so Update cannot dismiss that sheet.
    mPostSheet = nullptr;
    mDescription = kRareGemShareText;
    // The type is taken from the app on each set-up, and before the base class picks the gem's
    // images by it.
    mGemType = mApp->GetRareGemType();
    mButtonStackHeight = 0;
    mButtonTop = H - 34;
    mButtonColumnWidth = landscape != 0 ? W >> 1 : W;
    mButtonColumnX = landscape != 0 ? (W >> 1) - static_cast<int>(0.02 * W) : 0;
    StackAbove(mCancelButton);
    StackAbove(mShareButton);
    mTextColumnFactor = 0.5f;
    mTopMargin = H / 35 + 5;
    // Puts the heading 4 below its swirls. DrawGem also reads a non-zero offset as "not the
    // harvest box" and then draws the Doz'a Ziz at full size.
    mTitleOffset = 4;
    RaregemDisplay::SetupForState(state, visible, landscape);
}

void RareGemShareDisplay::Update() {
    RaregemDisplay::Update();
    // Finishes a share that was waiting for its id: while the post sheet is up, each update checks
    // for the id, and once it is there the post goes out without another tap.
    if (mPostSheet == nullptr || !ShareIdArrived()) return;
    mPostSheet->Dismiss();
    // Cleared before posting, so the next update does not post again.
    mPostSheet = nullptr;
    PostAndLeave();
}

// Ends the offer whether or not the gem was shared: PostAndLeave finishes through here too, so
// this is the one place that clears the offer, the ownership and the app's gem type.
void RareGemShareDisplay::Decline() {
    FacebookInterface& service = *mApp->mFacebookInterface.get();
    service.ClearRareGemLastOffered();
    service.ClearRareGemOwned();
    mApp->SetRareGemType(0);
    mApp->GotoLeaderboardOverGame();
}

void RareGemShareDisplay::PostAndLeave() {
    // The post must go out before Decline clears the gem's records.
    mApp->mFacebookInterface->PostRareGemShare();
    Decline();
}

void RareGemShareDisplay::ButtonDepress(int id) {
    if (!AcceptsInput()) return;
    if (id == BUTTON_CANCEL) {
        Decline();
    } else if (id == BUTTON_SHARE) {
        if (ShareIdArrived()) {
            PostAndLeave();
            return;
        }
        // No id yet, so the sheet holds the player until Update sees one. Its Cancel gives up the
        // whole offer through Decline; it does not return to the box.
        auto* sheet = new ActionSheet(kSheetPost, this, mApp, true);
        sheet->SetText(L"Creating Post...");
        sheet->AddButton(kPostCancel, L"Cancel");
        mPostSheet = sheet;
        sheet->Present();
    }
}

void RareGemShareDisplay::DialogButtonDepress(int dialog, int button) {
    ForgetNetworkSheet(dialog);
    // Any answer of the post sheet, a close without a choice (-1) included,
    // means it has gone: it must not be dismissed again later.
    if (dialog == kSheetPost) mPostSheet = nullptr;
    if (!AcceptsInput()) return;
    if ((dialog == kSheetPost && button == kPostCancel) || (dialog == kSheetRareGemNetwork && button == kRareGemNetworkOk))
        Decline();
}

// ---------------------------------------------------------------------------
// No shares

RaregemNoSharesDisplay::RaregemNoSharesDisplay(ZorORAre* app)
    : SlicedDialog(IMAGE_GENERIC_DIALOG_CORNER_BLUE, IMAGE_GENERIC_DIALOG_TOP_BLUE, IMAGE_GENERIC_DIALOG_SIDE_BLUE,
                   IMAGE_GENERIC_DIALOG_FILL_BLUE),
      mApp(app) {
    // This box has a fixed size and is centred on the screen, whereas the harvest and share boxes
    // take the size of the app.
    Resize(0, 0, kWidth, kHeight);
    mOkayButton = BoxButton(0, IMAGE_RG_BTN_GREEN, IMAGE_RG_BTN_GREEN_SELECTED, IMAGE_RG_LABEL_OKAY, this);
    mText = new FancyTextWidget();
    mText->mTouchable = false;
    AddWidget(mOkayButton);
    AddWidget(mText);
}

RaregemNoSharesDisplay::~RaregemNoSharesDisplay() { RemoveAllWidgets(true, true); }

void RaregemNoSharesDisplay::ButtonPress(int, int) { mApp->PlaySample(SOUND_CLICK); }

void RaregemNoSharesDisplay::ButtonDepress(int id) {
    // This class does not derive from RaregemDisplay, so it calls the static check and passes its
    // own shown flag.
    if (!RaregemDisplay::InputAccepted(mShown)) return;
    if (id == 0) mApp->GotoInterfaceState(kStateBoostMenu);
}

void RaregemNoSharesDisplay::SetupForState(int, int, int) {
    const int W = mWidth, H = mHeight;
    Move((mApp->mWidth >> 1) - (W >> 1), (mApp->mHeight >> 1) - (H >> 1));
    mOkayButton->Move((W >> 1) - (mOkayButton->mWidth >> 1), H - mOkayButton->mHeight - 25);
    Image* sorry = IMAGE_RG_LABEL_SORRY;
    // The label sits one label height from the top and the text starts 1.5 heights further down. A
    // label 30 high is drawn at y = 30 and the text begins at 30 + 45 = 75.
    mSorryLabelY = HeightOf(sorry);
    const int ascent = FONT_TINY_TEXT != nullptr ? FONT_TINY_TEXT->GetAscent() : 0;
    TRect<int> text;
    text.mWidth = static_cast<int>(0.85 * W);
    text.mX = (W >> 1) - (text.mWidth >> 1);
    text.mY = mSorryLabelY + static_cast<int>(1.5 * HeightOf(sorry));
    text.mHeight = 6 * ascent;
    RaregemDisplay::ComposeText(mText, text, 0, kSorryText);
}

void RaregemNoSharesDisplay::Draw(Graphics* g) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, 255));
    SlicedDialog::Draw(g);
    g->SetColor(Color(255, 255, 255));
    if (Image* sorry = IMAGE_RG_LABEL_SORRY) g->DrawImage(sorry, (mWidth >> 1) - (sorry->GetWidth() >> 1), mSorryLabelY);
    // Switched off again so that later drawing with the same Graphics is not colorized.
    g->SetColorizeImages(false);
}

} // namespace Nuzo
