/*
 * Turns one leaderboard entry's experience into the numbers, title and bar of a card.
 * SetupUserXpInfo must run first: it copies the values from the online service into the fields,
 * and Draw works from those copies alone. New experience therefore appears only after another
 * setup. The stored rank is one lower than the rank shown, so drawing adds 1 for the badge and the
 * text.
 */
#include "source/onlinescreens/LevelWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/RankTitles.h"
#include "source/onlinescreens/ImageSize.h"

#include <algorithm>

namespace Nuzo {

namespace {

constexpr int kMainScrollFrameX = 3;
constexpr int kMainScrollFrameWidth = 309;
constexpr int kBarY = 98;
// Titles of this many characters or more are drawn in the smaller font, on a lower line.
constexpr int kLongTitle = 15;
const Color kRankColor(108, 53, 158);

} // namespace

LevelWidget::LevelWidget(ZorORAre* app) : mApp(app) {}

LevelWidget::~LevelWidget() = default;

void LevelWidget::SetupUserXpInfo(const std::wstring& name, int leaderboardIndex) {
    FacebookInterface& service = *mApp->mFacebookInterface;
    mName = name;
    mUserIndex = leaderboardIndex;
    mRank = service.GetUserRank(leaderboardIndex);
    mXp = service.GetUserXP(leaderboardIndex);
    mRankXpSpan = service.GetRankXpToNextRank(mRank + 1);
    mRankBaseXp = service.GetRankXp(mRank);
    // With a base of 1000, a span of 400 and 1100 points, 100 are earned and 300 remain, and
    // FillFraction gives 0.25.
    mPointsToNextRank = mRankXpSpan - (mXp - mRankBaseXp);
    mTitle = RankTitle(mRank);
    mTitleLength = static_cast<int>(mTitle.size());
}

float LevelWidget::FillFraction() const {
    // Without a known rank, or with an empty span, the bar is empty rather
    // than a division by zero.
    if (mRank < 0 || mRankXpSpan <= 0) return 0.0f;
    const float f = static_cast<float>(static_cast<uint64_t>(mXp - mRankBaseXp)) /
                    static_cast<float>(static_cast<uint64_t>(mRankXpSpan));
    // Experience beyond the span would give more than 1; the clamp keeps the widths in Draw within
    // the bar image.
    return std::clamp(f, 0.0f, 1.0f);
}

std::wstring LevelWidget::PointsToGoText() const {
    // The low 32 bits are read as a signed number, so -5 stays -5 and the text then carries no
    // number.
    const int points = static_cast<int>(static_cast<uint32_t>(mPointsToNextRank & 0xffffffff));
    return (points < 0 ? std::wstring() : CommaSeperate(points)) + L" points to go";
}

void LevelWidget::Draw(Graphics* g) {
    Image* card = IMAGE_XP_CARD;
    Image* fill = IMAGE_XP_BAR_FILL;
    Image* unfill = IMAGE_XP_BAR_UNFILL;
    g->SetColor(Color::White);
    if (card != nullptr) g->DrawImage(card, -2, 5);
    // Worked out at the first drawing, with -1 meaning not yet known. A card 300 wide and a bar
    // 200 wide give 150 - 100 - 10 = 40.
    if (mBarX < 0) mBarX = WidthOf(card) / 2 - WidthOf(unfill) / 2 - 10;
    if (Image* you = IMAGE_SCRAPBOOK_HEADER_YOU) g->DrawImage(you, kMainScrollFrameX, 10);
    if (fill != nullptr && unfill != nullptr) {
        const int w = fill->GetWidth(), h = fill->GetHeight();
        const float f = FillFraction();
        // The unfilled part. For w = 201 and f = 0.25 it is 150 and the filled part 50, both
        // rounded down and together one pixel short. Drawing the unfilled part one pixel further
        // left closes that gap, and the filled part, drawn second, covers any overlap.
        const int u = static_cast<int>(w * (1.0f - f));
        g->DrawImage(unfill, mBarX + w - 1 - u, kBarY, TRect<int>(w - u, 0, u, h));
        g->DrawImage(fill, mBarX, kBarY, TRect<int>(0, 0, static_cast<int>(w * f), h));
    }
    Image* badge = RankBadge(mRank + 1);
    // Half the image's size, used both to scale the badge and to centre the number on it: an
    // 80-pixel badge is drawn 40 wide, with its middle at 20 + 20 = 40.
    const int badgeW = WidthOf(badge) / 2, badgeH = HeightOf(badge) / 2;
    if (badge != nullptr) g->DrawImage(badge, 20, 32, badgeW, badgeH);
    Font* name = FONT_LEADERBOARD;
    Font* xp = FONT_LEVEL_XP;
    Font* xpSmall = FONT_LEVEL_XP_SMALL;
    Font* tiny = FONT_TINY_TEXT;
    const std::wstring rankNumber = std::to_wstring(mRank + 1);
    if (name != nullptr) {
        g->SetFont(name);
        g->SetColor(Color::White);
        g->DrawString(mName, kMainScrollFrameX + kMainScrollFrameWidth / 2 - name->StringWidth(mName) / 2,
                      8 + name->GetAscent());
        g->SetColor(kRankColor);
        g->DrawString(L"RANK " + rankNumber, 74, 54);
    }
    if (xp != nullptr) {
        g->SetFont(xp);
        g->SetColor(Color::White);
        g->DrawString(rankNumber, 20 + badgeW / 2 - xp->StringWidth(rankNumber) / 2, 32 + badgeH / 2);
        if (mTitleLength < kLongTitle) g->DrawString(mTitle, 74, 45 + xp->GetAscent());
    }
    if (xpSmall != nullptr && mTitleLength >= kLongTitle) {
        g->SetFont(xpSmall);
        g->SetColor(Color::White);
        g->DrawString(mTitle, 74, 60 + xpSmall->GetAscent());
    }
    if (tiny != nullptr) {
        const std::wstring toGo = PointsToGoText();
        g->SetFont(tiny);
        g->SetColor(Color(0, 0, 0));
        g->DrawString(toGo, WidthOf(card) / 2 - tiny->StringWidth(toGo) / 2, 154);
    }
}

} // namespace Nuzo
