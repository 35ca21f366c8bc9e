// What the one-minute board shows beside the grid: the boosts bought for
// this game (each icon filling from the bottom as its boost recharges) and
// the rare gem, the coin counter that takes their place while coins come in,
// and the coins flying to it.

#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboColors.h"
#include "source/turbo/TurboImages.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"

#include <algorithm>
#include <string>

namespace Nuzo {

namespace {

// The four boost icon slots, in button widths and half button heights.
constexpr int kSlotOffsets[4][2] = {{0, 0}, {-1, 1}, {1, 1}, {0, 3}};
// The badges are drawn smaller than the button picture, so that the four
// slots fit between MENU and HINT under the bar in portrait and between the
// timer and MENU left of the grid in landscape without covering each other.
constexpr int kBadgeSize = 34;


// The coin counter's picture, in grid pixels.
constexpr int kCatcherPortrait[2] = {110, 375};
constexpr int kCatcherLandscape[2] = {-121, 220};
// Where a flying coin lands, in grid pixels.
constexpr int kCoinTargetPortrait[2] = {150, 375};
constexpr int kCoinTargetLandscape[2] = {-81, 220};

} // namespace

void CBoardLmx3::DrawBoostIcons(Graphics* g) {
    const float a = LayerAlpha();
    g->SetColorizeImages(true);
    g->SetColor(WhiteAlpha255((1 - mCoinGlowCurve.GetOutVal()) * 255 * a));
    Image* rareGem = nullptr;
    if (mBoostsRequested & (1u << RARE_DAROZIDIR))
        rareGem = IMAGE_INGAME_DAROZIDIR;
    else if (mBoostsRequested & (1u << RARE_DOZAZIZ))
        rareGem = IMAGE_INGAME_DOZAZIZ;
    else if (mBoostsRequested & (1u << RARE_VEVAREZ))
        rareGem = IMAGE_INGAME_IRIRI;
    g->PushState();
    g->Translate(mGridRect.mX, mGridRect.mY);
    Image* const offIcons[5] = {IMAGE_ICON_MYSTERY_OFF, IMAGE_ICON_DETONATE_OFF, IMAGE_ICON_SCRAMBLE_OFF,
                                IMAGE_ICON_ADD5_OFF, IMAGE_ICON_MULTIPLIER_OFF};
    Image* const onIcons[5] = {IMAGE_ICON_MYSTERY_ON, IMAGE_ICON_DETONATE_ON, IMAGE_ICON_SCRAMBLE_ON,
                               IMAGE_ICON_ADD5_ON, IMAGE_ICON_MULTIPLIER_ON};
    int slot = 0;
    Image* button = IMAGE_BOOST_BUTTON_ON;
    // A fifth boost has no slot of its own and is not shown.
    for (int i = 0; i < 5 && slot < 4; ++i) {
        if ((mBoostsRequested & (1u << i)) == 0)
            continue;
        const TRect<int> badge = BoostSlotRect(slot++);
        g->DrawImage(button, badge.mX, badge.mY, badge.mWidth, badge.mHeight);
        // The icons shrink with the badge, centred on it.
        const int buttonWidth = std::max(WidthOf(button), 1);
        Image* off = offIcons[i];
        const int iw = WidthOf(off) * kBadgeSize / buttonWidth;
        const int ih = HeightOf(off) * kBadgeSize / buttonWidth;
        const int ix = badge.mX + (badge.mWidth - iw) / 2;
        const int iy = badge.mY + (badge.mHeight - ih) / 2;
        g->DrawImage(off, ix, iy, iw, ih);
        Image* on = onIcons[i];
        const int recharge = mBoostRecharge[i] > 0 ? mBoostRecharge[i] : 1;
        const int h = static_cast<int>(static_cast<float>(mBoostCharges[i]) / static_cast<float>(recharge) *
                                       static_cast<float>(HeightOf(on)));
        if (h > 0 && on != nullptr) {
            const int shown = h < HeightOf(on) ? h : HeightOf(on);
            const int shownScaled = shown * ih / std::max(HeightOf(on), 1);
            g->DrawImage(on, TRect<int>(ix, iy + ih - shownScaled, iw, shownScaled),
                         TRect<int>(0, HeightOf(on) - shown, WidthOf(on), shown));
        }
    }
    // The rare gem stands in the last slot, below the three boosts a game
    // can buy, at the badges' size.
    if (rareGem != nullptr) {
        const TRect<int> place = BoostSlotRect(3);
        g->DrawImage(rareGem, place.mX, place.mY, place.mWidth, place.mHeight);
    }
    g->PopState();
    g->SetColorizeImages(false);
}

TRect<int> CBoardLmx3::BoostSlotRect(int slot) const {
    // The slots are centred between MENU and HINT in portrait and under
    // MENU's middle in landscape, at the rows of the full-size layout.
    const int x0 = mLandscape ? -94 : 143;
    const int y0 = mLandscape ? 191 : 350;
    return {x0 + kBadgeSize * kSlotOffsets[slot][0], y0 + kSlotOffsets[slot][1] * (kBadgeSize / 2), kBadgeSize,
            kBadgeSize};
}

void CBoardLmx3::DrawCoinEffect(Graphics* g) {
    const float a = LayerAlpha();
    const int* catcher = mLandscape ? kCatcherLandscape : kCatcherPortrait;
    g->SetColorizeImages(true);
    g->SetColor(WhiteAlpha255(mCoinGlowCurve.GetOutVal() * 255 * a));
    g->DrawImage(IMAGE_COIN_CATCHER, catcher[0], catcher[1]);
    g->SetFont(FONT_TINY_TEXT);
    const std::wstring balance = CommaSeperate(mDispCoinBalance);
    const int w = WidthOf(IMAGE_COIN_CATCHER);
    const int x = static_cast<int>(0.12 * w + catcher[0]) + static_cast<int>(0.88 * w) / 2 -
                  g->StringWidth(balance.c_str()) / 2;
    g->DrawString(balance, x, static_cast<int>(catcher[1] + 0.7 * HeightOf(IMAGE_COIN_CATCHER)));
    g->SetColorizeImages(false);
}

void CBoardLmx3::DrawCoinFly(Graphics* g) {
    const float a = LayerAlpha();
    const int* target = mLandscape ? kCoinTargetLandscape : kCoinTargetPortrait;
    g->SetColorizeImages(true);
    for (const auto& [t, start] : mCoinFlies) {
        const float sx = start.second;
        const float sy = start.first;
        // The coin rises first (as far as 100 t squared), then flies from
        // the top of its rise to the counter and fades there.
        const float rise = 100 * std::min(t, 0.5f) * std::min(t, 0.5f);
        float x = sx;
        float y = sy - rise;
        float fade = 1;
        if (t >= 0.5f && t < 1.5f) {
            x = sx + (t - 0.5f) * (static_cast<float>(target[0]) - sx);
            y = (sy - rise) + (t - 0.5f) * (static_cast<float>(target[1]) - (sy - rise));
        } else if (t >= 1.5f) {
            x = static_cast<float>(target[0]);
            y = static_cast<float>(target[1]);
            fade = (t - 1.5f) / -0.29999995f + 1;
        }
        g->SetColor(WhiteAlpha255(std::max(fade, 0.0f) * mCoinGlowCurve.GetOutVal() * 255 * a));
        g->DrawImageCel(IMAGE_COIN_FLY, static_cast<int>(x), static_cast<int>(y), static_cast<int>(35 * t) % 7);
    }
    g->SetColorizeImages(false);
}

} // namespace Nuzo
