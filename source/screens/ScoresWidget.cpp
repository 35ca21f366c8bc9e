/*
 * A touch on the tab bar changes mTab, and Draw picks the body from it: one of two rank layouts or
 * the shared score table. Setup caches the rank title and Layout the bar's rectangle, so both
 * belong before the first draw. The widget's own colours carry mAlpha, which lets bar, text and
 * highlight fade together. Text is measured with the font set on the Graphics, so Draw sets font
 * and colour before it calls a body method.
 */
#include "source/screens/ScoresWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "NuzoAppFramework/widgets/Touch.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/InterfaceWidget.h"
#include "source/profile/Profile.h"

#include <algorithm>

namespace Nuzo {

namespace {

// Indices into the profile's mStats array.
constexpr int kStatBestScore = 0;
constexpr int kStatTimePlayed = 1;
constexpr int kStatBiggestCascade = 4;
constexpr int kStatBiggestCombo = 5;
constexpr int kStatPowerGems = 6;
constexpr int kStatHyperCubes = 7;

// Left-over seconds are dropped: 3725 gives "1h 2m".
std::wstring TimePlayed(int seconds) { return StrFormat(L"%dh %dm", seconds / 3600, (seconds / 60) % 60); }

// Measures with the font currently set on g, so the font must be set before the call.
void DrawRightAligned(Graphics* g, const std::wstring& text, int right, int baseline) {
    g->DrawString(text, right - g->StringWidth(text.c_str()), baseline);
}

// The columns of a score table in one orientation.
struct TableColumns {
    // header is the baseline of the title row; rank, score and level are right edges, while name
    // is a left edge.
    int header;
    int rank;
    int name;
    int score;
    int level;
    const wchar_t* levelTitle;
    int nameClip; // 0: names drawn whole
};
// In portrait a name starts at 45 and is cut at 165, which leaves room for the score that ends at
// 260. The landscape table has 324 pixels between name and score edge, and does not clip.
constexpr TableColumns kPortraitTable{110, 35, 45, 260, 298, L"Lvl", 120};
constexpr TableColumns kLandscapeTable{90, 45, 51, 375, 449, L"Level", 0};

} // namespace

ScoresWidget::ScoresWidget(ZorORAre* app) : mApp(app) {
    // The tab of the mode last scored in: classic, action, else the rank.
    const int lastMode = app->mProfile != nullptr ? app->mProfile->mLastMode : -1;
    // The cast turns a negative mode, such as the -1 used without a profile, into a huge number,
    // so the minimum catches it along with modes above 1 and yields 2, the rank tab.
    mTab = static_cast<int>(std::min(static_cast<unsigned>(lastMode), 2u));
}

ScoresWidget::~ScoresWidget() = default;

void ScoresWidget::Setup() {
    if (mApp->mProfile != nullptr) mRankTitle = RankTitle(mApp->mProfile->mStats);
}

// Ignores the orientation and works from the current mWidth, so the widget needs its size first
// and another Layout after each resize.
void ScoresWidget::Layout(int) {
    mTabBarRect = TRect<int>(DIALOGBOX_INTERIOR_INSETS.mLeft + 1, DIALOGBOX_INTERIOR_INSETS.mTop + 1,
                             mWidth - DIALOGBOX_INTERIOR_INSETS.mLeft - DIALOGBOX_INTERIOR_INSETS.mRight - 2,
                             kTabBarHeight);
}

int ScoresWidget::TabAt(int x, int y, int width) {
    // The touch zone reaches down to 56 from the widget's top, further than the bar's own height
    // of 40, and does not depend on mTabBarRect.
    if (y >= 56) return -1;
    const int third = width / 3;
    // At width 300, x 0 to 99 is RANK, 100 to 199 CLASSIC and the rest ACTION. This left-to-right
    // order differs from the enum's values. A width below 3 would divide by zero and counts as
    // column 0.
    const int column = third > 0 ? x / third : 0;
    if (column == 0) return TAB_RANK;
    return column == 1 ? TAB_CLASSIC : TAB_ACTION;
}

void ScoresWidget::TouchEnded(_Touch* touch) {
    const int tab = TabAt(static_cast<int>(touch->mX), static_cast<int>(touch->mY), mWidth);
    // Touches below the bar do nothing; inside it the click sounds even when the tab is already
    // selected.
    if (tab < 0) return;
    mApp->PlaySample(SOUND_CLICK);
    mTab = tab;
}

Color ScoresWidget::Faded(int r, int gr, int b) const { return Color(r, gr, b, static_cast<int>(mAlpha * 255.0f)); }

void ScoresWidget::DrawTabBar(Graphics* g) {
    const TRect<int>& bar = mTabBarRect;
    // A third rounded up: a bar 280 wide gets cells of 94, so the last cell has only 92 pixels
    // left.
    const int cell = (bar.mWidth + 2) / 3;
    const int a = static_cast<int>(mAlpha * 255.0f);
    // Colorizing makes the white's alpha act on the box image, so it fades without a tint. It is
    // switched off again for the images drawn later.
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, a));
    if (IMAGE_ALERT_BG != nullptr) g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), IMAGE_ALERT_BG);
    g->SetColorizeImages(false);
    // Each translucent layer scales its own strength by the fade: 50 at full alpha, 25 when a is
    // 128.
    g->SetColor(Color(0, 255, 0, a * 50 / 255));
    g->FillRect(bar);
    g->SetColor(Color(0, 0, 0, a * 60 / 255));
    g->FillRect(bar.mX + cell, bar.mY, 1, kTabBarHeight);
    g->FillRect(bar.mX + 2 * cell, bar.mY, 1, kTabBarHeight);
    if (FONT_TEXT != nullptr) {
        g->SetFont(FONT_TEXT);
        const int baseline = bar.mY + 18 + FONT_TEXT->GetAscent() / 2;
        const struct {
            const wchar_t* label;
            int centre;
            int tab;
        } tabs[] = {{L"RANK", bar.mX + cell / 2, TAB_RANK},
                    {L"CLASSIC", bar.mX + bar.mWidth / 2, TAB_CLASSIC},
                    {L"ACTION", bar.mX + 2 * cell + cell / 2, TAB_ACTION}};
        for (const auto& tab : tabs) {
            g->SetColor(tab.tab == mTab ? Faded(255, 255, 255) : Faded(127, 127, 127));
            g->DrawString(tab.label, tab.centre - g->StringWidth(tab.label) / 2, baseline);
        }
    }
    // Three rounded-up cells can be up to 2 pixels wider than the bar, and k takes that off the
    // ACTION highlight. In portrait with a bar of 280, it starts at 189 and is 91 wide, ending
    // exactly at 280.
    const int k = mApp->mHeight < mApp->mWidth ? 1 : 2;
    // Additive drawing brightens the bar and the label already on it instead of covering them. The
    // mode must go back to normal, or everything drawn later would be added too.
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColor(Color(255, 255, 0, a * 80 / 255));
    // The second and third highlights start one pixel later, which keeps the divider lines
    // visible.
    if (mTab == TAB_RANK) g->FillRect(bar.mX, bar.mY, cell, kTabBarHeight);
    else if (mTab == TAB_CLASSIC) g->FillRect(bar.mX + 1 + cell, bar.mY, cell - 1, kTabBarHeight);
    else g->FillRect(bar.mX + 1 + 2 * cell, bar.mY, cell - 1 - k, kTabBarHeight);
    g->SetDrawMode(DRAW_MODE_NORMAL);
    g->SetColor(Color(255, 255, 255, a * 40 / 255));
    // A faint white over the upper 20 of the bar's 40 pixels, drawn last so that it lies over the
    // highlight as well.
    g->FillRect(bar.mX, bar.mY, bar.mWidth, 20);
}

void ScoresWidget::Draw(Graphics* g) {
    InterfaceControl::Draw(g);
    DrawTabBar(g);
    const Profile* profile = mApp->mProfile.get();
    // Without a profile or the text font, only the background and the tab bar appear.
    if (profile == nullptr || FONT_TEXT == nullptr) return;
    // Judged by the application's size, not the widget's; a square one counts as portrait.
    const bool landscape = mApp->mWidth > mApp->mHeight;
    g->SetFont(FONT_TEXT);
    g->SetColor(Faded(255, 255, 255));
    if (mTab != TAB_RANK) DrawTable(g, *profile, landscape);
    else if (landscape) DrawRankLandscape(g, *profile);
    else DrawRankPortrait(g, *profile);
}

void ScoresWidget::DrawRankPortrait(Graphics* g, const Profile& profile) {
    const int right = mWidth - 30;
    const int lineHeight = FONT_TEXT->GetHeight();
    const int* stats = profile.mStats;
    g->DrawString(L"Rank: ", 30, 90);
    DrawRightAligned(g, mRankTitle, right, 90);
    const std::pair<const wchar_t*, std::wstring> rows[] = {
        {L"Best Score:", CommaSeperate(stats[kStatBestScore])},
        {L"Gems Collected:", CommaSeperate(stats[Profile::kStatGemsCollected])},
        {L"Biggest Cascade:", L"x" + CommaSeperate(stats[kStatBiggestCascade])},
        {L"Biggest Combo:", CommaSeperate(stats[kStatBiggestCombo])},
        {L"Power Gems Created:", CommaSeperate(stats[kStatPowerGems])},
        {L"Hyper Cubes Created:", CommaSeperate(stats[kStatHyperCubes])},
        {L"Time Played:", TimePlayed(stats[kStatTimePlayed])},
    };
    // The first row sits 4 pixels lower than an even step from the rank line at 90. With a line
    // height of 18 the rows stand at 112, 130, 148 and so on.
    int baseline = 94 + lineHeight;
    for (const auto& [label, value] : rows) {
        g->DrawString(label, 30, baseline);
        DrawRightAligned(g, value, right, baseline);
        baseline += lineHeight;
    }
}

void ScoresWidget::DrawRankLandscape(Graphics* g, const Profile& profile) {
    const int lineHeight = FONT_TEXT->GetHeight();
    const int* stats = profile.mStats;
    const std::wstring left[] = {
        L"Rank: " + mRankTitle,
        L"Best Score: " + CommaSeperate(stats[kStatBestScore]),
        L"Gems Collected: " + CommaSeperate(stats[Profile::kStatGemsCollected]),
        StrFormat(L"Biggest Cascade: x%d", stats[kStatBiggestCascade]),
    };
    const std::wstring right[] = {
        L"Time Played: " + TimePlayed(stats[kStatTimePlayed]),
        L"Biggest Combo: " + CommaSeperate(stats[kStatBiggestCombo]),
        L"Power Gems Created: " + CommaSeperate(stats[kStatPowerGems]),
        L"Hyper Cubes Created: " + CommaSeperate(stats[kStatHyperCubes]),
    };
    // Both columns share one loop and its baselines, so each array must keep exactly as many
    // entries as the loop counts.
    for (int i = 0; i < 4; ++i) {
        g->DrawString(left[i], 30, 90 + i * lineHeight);
        g->DrawString(right[i], 240, 90 + i * lineHeight);
    }
}

void ScoresWidget::DrawTable(Graphics* g, const Profile& profile, bool landscape) {
    const int mode = mTab == TAB_CLASSIC ? ZorORAre::kModeClassic : ZorORAre::kModeAction;
    const int count = profile.GetScoreCount(mode);
    const int lineHeight = FONT_TEXT->GetHeight();
    if (count == 0) {
        // Only the face changes for the message: the vertical position still uses the text font's
        // line height, and without the button font the text font stays set.
        if (FONT_BUTTON != nullptr) g->SetFont(FONT_BUTTON);
        WriteCenteredLine(g, mHeight / 2 - lineHeight / 2, L"NO HIGH SCORES");
        return;
    }
    const TableColumns& c = landscape ? kLandscapeTable : kPortraitTable;
    g->DrawString(L"Name", c.name, c.header);
    DrawRightAligned(g, L"Score", c.score, c.header);
    DrawRightAligned(g, c.levelTitle, c.level, c.header);
    for (int i = 0; i < count; ++i) {
        // The title row takes the first line, so entry 0 is one line below it: with header 110 and
        // line height 20, the first three rows stand at 130, 150 and 170.
        const int baseline = c.header + lineHeight * (i + 1);
        // The row of the last score in this mode is green; a position outside the listed rows
        // marks none.
        g->SetColor(i == profile.mLastScorePos[mode] ? Faded(0, 255, 0) : Faded(255, 255, 255));
        const wchar_t* name = L"";
        int score = 0, level = 0;
        profile.GetScoreInfo(mode, i, &name, &score, &level);
        DrawRightAligned(g, StrFormat(L"%d.", i + 1), c.rank, baseline);
        if (c.nameClip > 0) {
            // The clip is set on a copy, so g keeps its own and the score and level columns are
            // not cut off.
            Graphics clipped(*g);
            clipped.ClipRect(c.name, 0, c.nameClip, mHeight);
            clipped.DrawString(name, c.name, baseline);
        } else {
            g->DrawString(name, c.name, baseline);
        }
        DrawRightAligned(g, CommaSeperate(score), c.score, baseline);
        DrawRightAligned(g, CommaSeperate(level), c.level, baseline);
        // Leaves white behind, so that a green last row does not colour what is drawn after the
        // table.
        g->SetColor(Faded(255, 255, 255));
    }
}

} // namespace Nuzo
