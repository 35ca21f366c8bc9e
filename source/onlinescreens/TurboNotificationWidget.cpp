/*
 * Shows pages of text, icon, banner and medal button, and animates from one page to the next.
 * Every Setup method arranges the children and ends in EndSetup, which swaps the two cache images,
 * renders the new page into slot 1 and, if a page was already up, starts the timeline. While the
 * timeline runs, Update advances it and Draw shows the two images in place of the live children;
 * FlipComplete then brings the children back. The backdrop is never part of a cached page, so it
 * stays still while the pages move over it.
 */
#include "source/onlinescreens/TurboNotificationWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/widgets/ModalFlags.h"
#include "Resources/Resources.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodRoundButtons.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/ImageSize.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Nuzo {

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 95;
// Out of 255, so about three quarters opaque at full widget alpha.
constexpr int kBackdropAlpha = 191;
constexpr int kLeftAligned = -1;
constexpr int kFinishKeepFrame = 1;
constexpr int kFinishCentred = 2;

} // namespace

TurboNotificationWidget::TurboNotificationWidget(int id, Image* side, Image* fill, ButtonListener* listener)
    : SlicedDialog(side, nullptr, fill), mSliced(true), mId(id), mListener(listener) {
    Init(nullptr);
}

// Hands the base no slices, which is why Draw checks mSliced before it lets the base paint the
// panel.
TurboNotificationWidget::TurboNotificationWidget(int id, Image* background, ButtonListener* listener)
    : SlicedDialog(nullptr, nullptr, nullptr), mSliced(false), mId(id), mListener(listener) {
    Init(background);
}

TurboNotificationWidget::~TurboNotificationWidget() {
    // Both images come from Init and belong to this widget. EndSetup only exchanges the pointers,
    // so each slot still holds its own image here.
    delete mCacheImages[0];
    delete mCacheImages[1];
    RemoveAllWidgets(true, true);
    mTimeline.Clear();
}

// Settles the size first, since the cache images are created with exactly that width and height.
void TurboNotificationWidget::Init(Image* background) {
    mIcon = mBanner = nullptr;
    mMedalButton = nullptr;
    mHasPage = mDrawingCache = false;
    mBackgroundImage = background;
    if (background != nullptr) Resize(0, 0, background->GetWidth(), background->GetHeight());
    else Resize(0, 0, kDefaultWidth, kDefaultHeight);
    mCoinsEarned = 0;
    for (MemoryImage*& image : mCacheImages) {
        image = new MemoryImage();
        image->Create(mWidth, mHeight, PIXEL_FORMAT_RGBA8888);
    }
    mText = new FancyTextWidget();
    mText->mTouchable = false;
    AddWidget(mText);
    // An id of -1 asks for a panel without a medal button. mMedalButton then stays null, and the
    // other methods test for that.
    if (mId != -1) {
        mMedalButton = new PodMedalButton(mId, IMAGE_LEADERBOARD_MEDAL_1, mListener);
        AddWidget(mMedalButton);
    }
}

// Disabling matters as much as hiding: ShowChildren makes every child visible again and uses the
// disabled flag to tell whether the medal button should stay hidden.
void TurboNotificationWidget::HideMedalButton() {
    if (mMedalButton == nullptr) return;
    mMedalButton->SetVisible(false);
    mMedalButton->SetDisabled(true);
}

void TurboNotificationWidget::SetupForMessage(Image* icon, const std::wstring& text) {
    mIcon = icon;
    mBanner = nullptr;
    // The margin that centres the icon vertically also serves as its left margin and as the gap
    // before the text. With a height of 95 and an icon 55 by 55 it is 20, the text starts at 2 *
    // 20 + 55 = 95, and in a panel 320 wide it gets 320 - 95 - 10 = 215.
    const int m = (mHeight - HeightOf(icon)) / 2;
    mIconPos = TPoint<int>(m, m);
    const int x = 2 * m + WidthOf(icon);
    mText->Resize(x, 4, mWidth - x - 10, mHeight - 6);
    mText->Clear();
    mText->SetComposeFont(FONT_TINY_TEXT);
    mText->SetComposeColor(Color::White);
    mText->SetComposeAlignment(kLeftAligned);
    mText->AddWrappedText(text, 0);
    mText->NewLine(0);
    mText->ComposeFinish(kFinishCentred);
    // Comes before EndSetup, which draws the children into the page image as they are at that
    // moment.
    HideMedalButton();
    EndSetup();
}

void TurboNotificationWidget::SetupForWarning(const std::wstring& text) { SetupForMessage(IMAGE_TIP_EXCLAMATION, text); }

void TurboNotificationWidget::SetupForNews(const std::wstring& text) { SetupForMessage(IMAGE_TIP_BRAIN, text); }

void TurboNotificationWidget::SetupForNewTournament(long startTime) {
    // The start time counts seconds since the epoch and is shown as a month and day in the
    // device's time zone.
    const std::time_t when = static_cast<std::time_t>(startTime);
    std::tm local{};
    localtime_r(&when, &local);
    char date[128] = {};
    std::strftime(date, sizeof date, "%B %d", &local);
    const std::string text =
        std::string("As of ") + date + " our previous tournament has ended and a new weekly tournament has begun.";
    // Widens the text one char at a time, which keeps it intact as long as it is plain ASCII.
    SetupForMessage(IMAGE_TIP_GEM, std::wstring(text.begin(), text.end()));
}

void TurboNotificationWidget::SetupForGameOver(FacebookInterface* service) {
    const int score = service->getLastScore();
    const int medal = service->getLastMedal();
    mBanner = service->lastScoreWasNewHigh() ? IMAGE_LEADERBOARD_NEW_HIGH_SCORE : IMAGE_LEADERBOARD_YOUR_SCORE;
    mBannerPos = HIGH_SCORE_BANNER_POS;
    if (medal < 1) {
        // No medal. With mIcon null, mIconPos serves only as the right bound of the text, so the
        // panel's full width lets the score run to 10 short of the edge: 320 - 19 - 10 = 291 wide
        // at the default size.
        mIconPos = TPoint<int>(mWidth, 0);
        HideMedalButton();
    } else {
        // The button is centred vertically and kept half of that top margin away from the right
        // edge. A 75 by 75 button in a 320 by 95 panel leaves 20 spare, so y is 10 and x is 320 -
        // 75 - 5 = 240.
        const int s = mHeight - (mMedalButton != nullptr ? mMedalButton->mHeight : 0);
        const int y = s / 2;
        const int x = mWidth - (mMedalButton != nullptr ? mMedalButton->mWidth : 0) - y / 2;
        mIconPos = TPoint<int>(x, y);
        if (mMedalButton != nullptr) {
            mMedalButton->Move(x, y);
            // Medals count from 1 and their images from 0. If there is no picture, the button
            // keeps the one it had.
            Image* picture = service->getImageForMedal(medal - 1);
            if (picture != nullptr) mMedalButton->mButtonImage = picture;
            mMedalButton->SetVisible(true);
            mMedalButton->SetDisabled(false);
        }
    }
    mIcon = nullptr;
    const int x = mBannerPos.mX + 4;
    const int y = mBannerPos.mY + HeightOf(mBanner) - 6;
    mText->Resize(x, y, mIconPos.mX - x - 10, mHeight - y);
    mText->Clear();
    mText->SetComposeAlignment(kLeftAligned);
    mText->SetComposeColor(Color::White);
    mText->SetComposeFont(FONT_SCORE);
    mText->AddText(CommaSeperate(score));
    mText->SetComposeFont(FONT_LEADERBOARD);
    mText->AddText(L" POINTS");
    mText->NewLine(0);
    mText->ComposeFinish(kFinishKeepFrame);
    EndSetup();
}

void TurboNotificationWidget::SetupBlank() {
    HideMedalButton();
    mIcon = mBanner = nullptr;
    mText->Clear();
    EndSetup();
}

void TurboNotificationWidget::EndSetup() {
    // The page on show moves to slot 0 as the outgoing one, and the older image is reused for the
    // new page.
    std::swap(mCacheImages[0], mCacheImages[1]);
    // Stopped before the page is rendered: Draw would otherwise take its flipping branch and paint
    // the cached pages instead of the new icon and banner.
    mTimeline.Stop();
    DrawToCacheImage();
    if (mHasPage) {
        mTimeline.Clear();
        // Both pages travel half the panel's height. At a height of 95 the old one goes from 0 to
        // -47 while fading out, and the new one from 47 to 0 while fading in.
        const int half = mHeight / 2;
        const int oldAlpha = mTimeline.AddChannel(&TurboNotificationWidget::mOldAlpha);
        mTimeline.SetChannelKey(oldAlpha, 0, 1.0f, false, true);
        mTimeline.SetChannelKey(oldAlpha, kFlipTicks, 0.0f, false, true);
        const int oldOffset = mTimeline.AddChannel(&TurboNotificationWidget::mOldOffset);
        mTimeline.SetChannelKey(oldOffset, 0, TPoint<int>(0, 0), true, true);
        mTimeline.SetChannelKey(oldOffset, kFlipTicks, TPoint<int>(0, -half), false, true);
        const int newAlpha = mTimeline.AddChannel(&TurboNotificationWidget::mNewAlpha);
        mTimeline.SetChannelKey(newAlpha, 0, 0.0f, false, true);
        mTimeline.SetChannelKey(newAlpha, kFlipTicks, 1.0f, false, true);
        const int newOffset = mTimeline.AddChannel(&TurboNotificationWidget::mNewOffset);
        mTimeline.SetChannelKey(newOffset, 0, TPoint<int>(0, half), false, true);
        mTimeline.SetChannelKey(newOffset, kFlipTicks, TPoint<int>(0, 0), true, true);
        mTimeline.AddEvent(kFlipTicks, &TurboNotificationWidget::FlipComplete);
        mTimeline.Start();
        mTimeline.Apply();
        // The cached pages already contain the children, so live ones would appear a second time,
        // standing still over the moving images.
        for (Widget* child : mWidgets) child->SetVisible(false);
    }
    mHasPage = true;
}

void TurboNotificationWidget::DrawToCacheImage() {
    MemoryImage* image = mCacheImages[1];
    if (image == nullptr) return;
    Graphics g(image);
    // Cleared to full transparency, so that the panel shows through wherever the page has no
    // content.
    g.SetColor(Color(0, 0, 0, 0));
    g.Clear();
    ModalFlags flags;
    flags.mOverFlags = flags.mUnderFlags = WIDGET_FLAG_DRAW;
    flags.mReachedModalBase = true;
    mDrawingCache = true;
    // The page is drawn as it will look, whatever the strip's visibility.
    const bool visible = mVisible;
    // Written directly because the SetVisible override would also change the children's
    // visibility, and with it the page being drawn.
    mVisible = true;
    DrawAll(&flags, &g);
    mVisible = visible;
    mDrawingCache = false;
}

void TurboNotificationWidget::ShowChildren() {
    for (Widget* child : mWidgets) child->SetVisible(true);
    // A message page keeps the medal button hidden.
    if (mMedalButton != nullptr) mMedalButton->SetVisible(!mMedalButton->mDisabled);
}

void TurboNotificationWidget::FlipComplete() { ShowChildren(); }

void TurboNotificationWidget::Reset() {
    mHasPage = false;
    mTimeline.Stop();
}

bool TurboNotificationWidget::IsFlipping() { return mTimeline.IsRunning(); }

void TurboNotificationWidget::Update() {
    SlicedDialog::Update();
    if (!mTimeline.IsRunning()) return;
    mTimeline.Update();
    mTimeline.UpdateF(1.0f);
}

void TurboNotificationWidget::DrawPageDecor(Graphics* g, int alpha) {
    g->SetColor(Color(255, 255, 255, alpha));
    if (mIcon != nullptr) g->DrawImage(mIcon, mIconPos.mX, mIconPos.mY);
    if (mBanner == nullptr) return;
    g->DrawImage(mBanner, mBannerPos.mX, mBannerPos.mY);
    Image* coin = IMAGE_BOOST_LARGE_COIN;
    Font* font = FONT_TINY_TEXT;
    // Coins belong to the result page alone; pages without a banner have already returned above.
    if (mCoinsEarned == 0 || coin == nullptr || font == nullptr) return;
    const int bannerW = mBanner->GetWidth();
    // Placed relative to the banner's width: a banner 200 wide at (15, 16) puts the coin at x = 15
    // + 206 and y = 16 + 4.
    const int coinX = mBannerPos.mX + static_cast<int>(bannerW * 1.03);
    const int coinY = mBannerPos.mY + static_cast<int>(bannerW * 0.02);
    g->DrawImage(coin, coinX, coinY);
    // Large enough for any int: at most 11 characters for the number, 7 for the word and its
    // space, and the terminator.
    wchar_t earned[32];
    std::swprintf(earned, 32, L"%d Earned", mCoinsEarned);
    g->SetFont(font);
    g->SetColor(Color(255, 255, 0, alpha));
    g->DrawString(earned, coinX + coin->GetWidth() + coin->GetWidth() / 8,
                  static_cast<int>(mBannerPos.mY + 1.4 * font->GetAscent()));
}

void TurboNotificationWidget::Draw(Graphics* g) {
    const float a = mAlpha;
    const int alpha = static_cast<int>(a * 255.0f);
    g->SetColorizeImages(true);
    if (!mDrawingCache) {
        g->SetColor(Color(0, 0, 0, static_cast<int>(a * kBackdropAlpha)));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetColor(Color(255, 255, 255, alpha));
        if (mSliced) SlicedDialog::Draw(g);
        else if (mBackgroundImage != nullptr) g->DrawImage(mBackgroundImage, 0, 0);
    }
    if (!IsFlipping()) {
        DrawPageDecor(g, alpha);
    } else {
        // The page's own fade is multiplied by the widget's alpha, so a flip also works on a
        // half-faded panel: 0.5 of each gives 63 of 255.
        g->SetColor(Color(255, 255, 255, static_cast<int>(mOldAlpha * 255.0f * a)));
        g->DrawImage(mCacheImages[0], mOldOffset.mX, mOldOffset.mY);
        g->SetColor(Color(255, 255, 255, static_cast<int>(mNewAlpha * 255.0f * a)));
        g->DrawImage(mCacheImages[1], mNewOffset.mX, mNewOffset.mY);
    }
    g->SetColorizeImages(false);
}

void TurboNotificationWidget::SetVisible(bool visible) {
    SlicedDialog::SetVisible(visible);
    ShowChildren();
}

void TurboNotificationWidget::SetDisabled(bool disabled) {
    Widget::SetDisabled(disabled);
    if (mMedalButton != nullptr) mMedalButton->SetDisabled(disabled);
}

} // namespace Nuzo
