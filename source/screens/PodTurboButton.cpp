/*
 * The button has two looks, and mBadge and mPicture decide between them. Callbacks from the
 * service lead to TakePlayerPicture, which replaces both pointers and lays the button out again;
 * the drawing methods only test the pointers and use the stored positions. The badge size is
 * measured once, in the constructor, and serves every later layout.
 */
#include "source/screens/PodTurboButton.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"

namespace Nuzo {

PodTurboButton::PodTurboButton(int id, int cel, const std::wstring& label, ButtonListener* listener, ZorORAre* app)
    : PodBigButton(id, cel, label, listener), mApp(app), mBadge(IMAGE_FB_CONNECT_BADGE) {
    // The size has to be known before the button registers, since a callback from the service runs
    // ComputeDrawFrames, which places the badge with it.
    if (mBadge != nullptr) mBadgeSize = TPoint<int>(mBadge->GetWidth(), mBadge->GetHeight());
    // The service answers at once, so the connect badge only gives the size.
    mApp->mFacebookInterface->addListener(this);
}

// Dereferences the application's service pointer untested, so the service must still exist when
// the button is destroyed.
PodTurboButton::~PodTurboButton() { mApp->mFacebookInterface->removeListener(this); }

// The base class has to run first: the label shift below is added to the position it computes, and
// without a fresh one each call would push the label further right.
void PodTurboButton::ComputeDrawFrames() {
    PodBigButton::ComputeDrawFrames();
    const TRect<int>& pill = mPillRect;
    // The badge's left edge stands on the pill's middle, and its height is centred in the pill,
    // then lowered by 2. A pill at x 20, 200 wide, puts the badge at x 120.
    mBadgePos = TPoint<int>(pill.mX + pill.mWidth / 2, pill.mY + 2 + (pill.mHeight - mBadgeSize.mY) / 2);
    mPicturePos = TPoint<int>(mBadgePos.mX + 6, mBadgePos.mY + 6);
    if (mBadge != nullptr) mLabelPos.mX += mBadgeSize.mX / 2;
    KeepLabelClearOfBadge();
}

void PodTurboButton::KeepLabelClearOfBadge() {
    if (mBadge == nullptr || mFont == nullptr || mLabel.empty()) return;
    const int labelWidth = mFont->StringWidth(mLabel);
    const int badgeLeft = mBadgePos.mX;
    const int badgeRight = mBadgePos.mX + mBadgeSize.mX;
    // A label that ends exactly at the badge's left edge, or starts exactly at its right edge,
    // counts as clear and stays where it is.
    if (mLabelPos.mX + labelWidth <= badgeLeft || mLabelPos.mX >= badgeRight) return;
    // The label half a badge to the right still lies under the badge, which
    // stands from the pill's middle: it moves into the wider part of the
    // pill beside the badge, centred there.
    const int pillLeft = mPillRect.mX;
    const int pillRight = mPillRect.mX + mPillRect.mWidth;
    // With a pill from 0 to 200 and a badge from 100 to 146, the left part (100) beats the right
    // one (54), so a label 60 wide starts at (100 - 60) / 2 = 20. A tie goes to the left.
    if (badgeLeft - pillLeft >= pillRight - badgeRight)
        mLabelPos.mX = pillLeft + (badgeLeft - pillLeft - labelWidth) / 2;
    else
        mLabelPos.mX = badgeRight + (pillRight - badgeRight - labelWidth) / 2;
}

void PodTurboButton::TakePlayerPicture() {
    FacebookInterface& service = *mApp->mFacebookInterface.get();
    mPicture = service.getLeaderboardPicture(service.getLeaderboardRank());
    // No picture means no badge either, which brings back the mode's own pill and ring. The layout
    // is redone afterwards because the label shift depends on whether there is a badge.
    mBadge = mPicture != nullptr ? IMAGE_FB_AVATAR_BADGE : nullptr;
    ComputeDrawFrames();
}

// The flag is not looked at: whichever way the connection changed, the picture is read again.
void PodTurboButton::facebookConnected(bool) { TakePlayerPicture(); }

void PodTurboButton::facebookLeaderboardUpdate(int index) {
    // A negative index refreshes in any case; other indices matter only when they are the player's
    // own rank.
    if (index < 0 || index == mApp->mFacebookInterface->getLeaderboardRank()) TakePlayerPicture();
}

void PodTurboButton::DrawPill(Graphics* g) {
    if (mPicture == nullptr && mBadge == nullptr) {
        g->DrawImage(IMAGE_TURBO_BUTTON_PILL, mPillRect.mX, mPillRect.mY - 1);
        return;
    }
    PodBigButton::DrawPill(g);
    if (mBadge != nullptr) g->DrawImage(mBadge, mBadgePos.mX, mBadgePos.mY);
    if (mPicture != nullptr) {
        g->DrawImage(mPicture, mPicturePos.mX, mPicturePos.mY, mPictureSize.mX, mPictureSize.mY);
        // The overlay lies on the picture's bottom right corner, so it has to be drawn after the
        // picture.
        if (IMAGE_FB_USERPIC_OV != nullptr)
            g->DrawImage(IMAGE_FB_USERPIC_OV, mPicturePos.mX + mPictureSize.mX - IMAGE_FB_USERPIC_OV->GetWidth(),
                         mPicturePos.mY + mPictureSize.mY - IMAGE_FB_USERPIC_OV->GetHeight());
    }
}

void PodTurboButton::DrawRing(Graphics* g) {
    if (mBadge != nullptr) PodBigButton::DrawRing(g);
    else g->DrawImage(IMAGE_TURBO_BUTTON_RING, mRingRect.mX, mRingRect.mY);
}

} // namespace Nuzo
