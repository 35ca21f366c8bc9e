/*
 * Shows one leaderboard user's medals in one scroll area, and a level card beside a score chart in
 * another, where a friend is compared with the local player. SetupForUser reads both scrapbooks
 * and works out texts, positions and the chart scale, which the drawing code then uses without
 * asking the service again. It must therefore run before the page is drawn. When the service
 * reports a scrapbook update, the same values are worked out anew. The scrolled content is drawn
 * through proxy widgets that call back into this class, and equal local and shown indices mean the
 * player is looking at their own page.
 */
#include "source/onlinescreens/StatsWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/widgets/ButtonWidget.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/ProxyWidget.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/LabelWidget.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/LevelWidget.h"
#include "source/onlinescreens/ImageSize.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>

namespace Nuzo {

namespace {

// Width of one medal's slot; everything belonging to a medal is centred in it.
constexpr int kCardPitch = 67;
constexpr int kCardHeight = 78;
// The highest result of MedalLevel: 1 to start with, plus five thresholds reached.
constexpr int kGoldLevel = 6;
const Color kLocalLine(201, 8, 136);
const Color kFriendLine(226, 122, 0);
const Color kMedalTextColor(53, 57, 95);
const Color kGoldTextColor(96, 60, 0);

} // namespace

StatsWidget::StatsWidget(ZorORAre* app, int dialogId, DialogListener* listener)
    : mApp(app), mDialogId(dialogId), mDialogListener(listener), mBackgroundImage(IMAGE_SCRAPBOOK_BG) {
    Resize(0, 0, WidthOf(mBackgroundImage), HeightOf(mBackgroundImage));
    // Five grid positions enclose four equal gaps, hence the division by 4: a width of 200 gives
    // offsets 0, 50, 100, 150 and 200. Row 0 is the bottom edge, because y grows downwards.
    for (int i = 0; i < kChartColumns; ++i) {
        mChartColumnX.push_back(kChartFrame.mX + i * kChartFrame.mWidth / 4);
        mChartRowY.push_back(kChartFrame.mY + kChartFrame.mHeight - i * kChartFrame.mHeight / 4);
    }
    mTitleLabel = new LabelWidget(L"STATS", FONT_LEADERBOARD);
    mTitleLabel->SetColor(0, Color::White);
    mTitleLabel->mHAlignment = 0;
    mTitleLabel->mVAlignment = 1;
    mTitleLabel->mTouchable = false;
    AddWidget(mTitleLabel);
    mMedalScroll = new ScrollWidget();
    mMedalScroll->SetScrollMode(ScrollWidget::SCROLL_HORIZONTAL);
    mMedalScroll->SetScrollInsets(Insets(13, 0, 0, 0));
    mMedalScroll->EnableIndicators(IMAGE_SCROLL_INDICATOR);
    AddWidget(mMedalScroll);
    mMedalProxy = new ProxyWidget(this);
    mMedalScroll->AddWidget(mMedalProxy);
    if (Image* shade = IMAGE_SCRAPBOOK_MEDAL_SCROLL_OV) {
        mMedalScroll->AddOverlayImage(shade, TPoint<int>(0, 0));
        mMedalScroll->EnableOverlays(true);
    }
    mMainScroll = new ScrollWidget();
    // The two cards are pages: a let-go swipe always ends on one of them.
    mMainScroll->SetScrollMode(ScrollWidget::SCROLL_HORIZONTAL | ScrollWidget::SCROLL_FIXED_SPEED);
    mMainScroll->EnableBounce(false);
    AddWidget(mMainScroll);
    mMainProxy = new ProxyWidget(this);
    // The content is wider than the view by one level card, so the scroll range is that card's
    // width and the chart page starts there.
    mMainProxy->Resize(0, 0, kMainScrollFrame.mWidth + WidthOf(IMAGE_XP_CARD), kMainScrollFrame.mHeight);
    mMainScroll->AddWidget(mMainProxy);
    // BACK lies inside the cards' swipe area: added after it, it is the
    // first to be asked for a touch, so the button the player sees takes it.
    mBackButton = new ButtonWidget(kBackButtonId, this);
    mBackButton->mButtonImage = IMAGE_SCRAPBOOK_BACK_BUTTON;
    AddWidget(mBackButton);
    mLevelWidget = new LevelWidget(app);
    // Listening starts last, when the widgets that facebookScrapbookUpdate touches all exist.
    mApp->mFacebookInterface->addListener(this);
}

bool StatsWidget::IsPointVisible(int x, int) {
    return x < std::max(kScrollFrame.mX + kScrollFrame.mWidth, kMainScrollFrame.mX + kMainScrollFrame.mWidth);
}

StatsWidget::~StatsWidget() {
    // Taken off first, so that no update can reach widgets that are being deleted.
    mApp->mFacebookInterface->removeListener(this);
    RemoveAllWidgets(true, true);
    // The level widget is not added as a child, only drawn from DrawMain, so it is deleted by
    // hand.
    delete mLevelWidget;
}

std::wstring StatsWidget::UpperFirstName(const TurboScrapbook& scrapbook) {
    std::wstring name = scrapbook.mFirstName;
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
    return name;
}

// A negative count gives 0. Any other count starts at level 1 and gains one for each of entries 1
// to 5 it has reached, so reaching the first two gives level 3. Entry 0 is not tested.
int StatsWidget::MedalLevel(int count) {
    if (count < 0) return 0;
    int level = 1;
    for (int i = 1; i < 6; ++i)
        if (count >= kMedalLevelThreshold[i]) ++level;
    return level;
}

std::vector<int> StatsWidget::ChartedScores(const std::vector<int>& scores) {
    // The chart has five columns: the latest five tournaments.
    const size_t skip = scores.size() > kChartColumns ? scores.size() - kChartColumns : 0;
    std::vector<int> charted(scores.begin() + static_cast<std::ptrdiff_t>(skip), scores.end());
    // Negative scores count as 0, so the chart's lower end cannot fall below zero.
    for (int& score : charted) score = std::max(score, 0);
    return charted;
}

void StatsWidget::SetupForUser(int leaderboardIndex) {
    FacebookInterface& service = *mApp->mFacebookInterface.get();
    mLocalUserIndex = service.getLeaderboardRank();
    mShownUserIndex = leaderboardIndex;
    service.getScrapbook(mLocalUserIndex, mLocalScrapbook);
    service.getScrapbook(mShownUserIndex, mShownScrapbook);
    // The friend's stored scrapbook is shown at once while an update is requested;
    // facebookScrapbookUpdate takes in the newer one.
    if (mLocalUserIndex != mShownUserIndex) service.updateScrapbook(mShownUserIndex);
    // Both setup steps work from the scrapbooks read above, so they must not move before those
    // reads.
    SetupMedalsList();
    SetupChartScale();
    mTitleLabel->Resize(0, 0, mWidth, 21);
    mTitleLabel->mText = UpperFirstName(mShownScrapbook) + L"'S STATS";
    Image* back = IMAGE_SCRAPBOOK_BACK_BUTTON;
    mBackButton->Resize(mWidth / 2 - WidthOf(back) / 2, 278, WidthOf(back), HeightOf(back));
    mMedalScroll->Resize(kScrollFrame);
    mMainScroll->Resize(kMainScrollFrame);
    // For a friend, the level card is filled in facebookScrapbookUpdate instead.
    if (mLocalUserIndex == mShownUserIndex) mLevelWidget->SetupUserXpInfo(UpperFirstName(mLocalScrapbook), mLocalUserIndex);
}

void StatsWidget::facebookScrapbookUpdate() {
    mApp->mFacebookInterface->getScrapbook(mShownUserIndex, mShownScrapbook);
    // Medal texts, strip width and chart scale all derive from the scrapbook, so both steps must
    // follow the new read.
    SetupMedalsList();
    SetupChartScale();
    mLevelWidget->SetupUserXpInfo(UpperFirstName(mShownScrapbook), mShownUserIndex);
}

void StatsWidget::SetupMedalsList() {
    FacebookInterface& service = *mApp->mFacebookInterface.get();
    Font* font = FONT_STATS;
    const std::vector<int>& counts = mShownScrapbook.mMedalCounts;
    // Starting from fresh entries keeps nothing of a previous user, whose list may have been
    // longer.
    mMedalVisuals.assign(counts.size(), MedalVisual());
    for (size_t i = 0; i < counts.size(); ++i) {
        MedalVisual& v = mMedalVisuals[i];
        const int c = counts[i];
        const int level = MedalLevel(c);
        const int index = static_cast<int>(i);
        if (level == kGoldLevel) {
            v.mLevelText = L"GOLD";
            v.mTagImage = IMAGE_SCRAPBOOK_MEDAL_TAG_GOLD;
            v.mMedalImage = service.getImageForMedalGold(index);
            v.mColor = kGoldTextColor;
        } else {
            v.mLevelText = L"RANK " + std::to_wstring(level);
            v.mTagImage = IMAGE_SCRAPBOOK_MEDAL_TAG;
            v.mMedalImage = service.getImageForMedal(index);
            v.mColor = kMedalTextColor;
        }
        // The second number is the table entry at the medal's level: level 3 shows entry 3, the
        // one after the two already reached. The limit of 5 keeps gold, level 6, inside the table.
        v.mCountText = std::to_wstring(c) + L"/" + std::to_wstring(kMedalLevelThreshold[std::min(level, 5)]);
        const int x0 = kMedalFrame.mX + index * kCardPitch;
        // For index 2 the slot starts 134 pixels along, and an image 51 wide sits (67 - 51) / 2 =
        // 8 pixels into it.
        v.mMedalX = x0 + (kCardPitch - WidthOf(v.mMedalImage)) / 2;
        v.mMedalY = 0;
        v.mTagX = x0 + (kCardPitch - WidthOf(v.mTagImage)) / 2;
        // Tags share a bottom edge at 78 whatever their height: one 30 high starts at 48.
        v.mTagY = kCardHeight - HeightOf(v.mTagImage);
        const int levelW = font != nullptr ? font->StringWidth(v.mLevelText) : 0;
        const int countW = font != nullptr ? font->StringWidth(v.mCountText) : 0;
        v.mLevelTextX = x0 + (kCardPitch - levelW) / 2;
        v.mLevelTextY = 58;
        v.mCountTextX = x0 + (kCardPitch - countW) / 2;
        v.mCountTextY = 72;
    }
    // Five medals give 5 * 67 + 33 = 368 pixels. The scroll area is told afterwards, once the
    // proxy has its new width.
    mMedalProxy->Resize(0, 0, static_cast<int>(counts.size()) * kCardPitch + 33, 87);
    mMedalScroll->ClientSizeChanged();
}

// One scale serves both players, so their lines can be compared. Scores of 23000 and 87500 give a
// minimum of 20000; a quarter of the remaining 67500 is 16875, which becomes a step of 20000, and
// the top is 100000.
void StatsWidget::SetupChartScale() {
    std::vector<int> all = ChartedScores(mLocalScrapbook.mScores);
    const std::vector<int> shown = ChartedScores(mShownScrapbook.mScores);
    all.insert(all.end(), shown.begin(), shown.end());
    // With no scores at all the axis still gets labels, from 0k to 4k.
    if (all.empty()) {
        mChartMin = 0;
        mChartStep = 1000;
        return;
    }
    const auto [low, high] = std::minmax_element(all.begin(), all.end());
    mChartMin = *low / 10000 * 10000;
    const int64_t step = (int64_t{*high} - mChartMin) / 4;
    // Adding 10000 after rounding down makes the step larger than a quarter of the range, so the
    // highest score stays below the top row. It also keeps the step above zero when all scores are
    // equal.
    mChartStep = static_cast<int>(step / 10000 * 10000 + 10000);
}

std::vector<std::wstring> StatsWidget::ChartLabels() const {
    std::vector<std::wstring> labels;
    // Labels run from the bottom row up: minimum 20000 and step 20000 give 20k, 40k, 60k, 80k and
    // 100k. The sum is made in 64 bits because four steps can exceed an int for very high scores.
    for (int j = 0; j < kChartColumns; ++j)
        labels.push_back(std::to_wstring((int64_t{mChartStep} * j + mChartMin) / 1000) + L"k");
    return labels;
}

void StatsWidget::ButtonDepress(int id) {
    // The button's id is passed on unchanged, and closing the page is left to the listener, which
    // may be null.
    if (mDialogListener != nullptr) mDialogListener->DialogButtonDepress(mDialogId, id);
}

void StatsWidget::Draw(Graphics* g) {
    g->SetColor(Color::White);
    if (mBackgroundImage != nullptr) g->DrawImage(mBackgroundImage, 0, 0);
}

void StatsWidget::DrawProxyWidget(Graphics* g, ProxyWidget* proxy) {
    // Both proxies report here, and the pointer tells which content is due. Coordinates in the two
    // drawing methods are relative to that content, not to the page.
    if (proxy == mMedalProxy) DrawMedals(g);
    else if (proxy == mMainProxy) DrawMain(g);
}

void StatsWidget::DrawMedals(Graphics* g) {
    Font* font = FONT_STATS;
    // Without the font the whole strip is left out, images included.
    if (font == nullptr) return;
    g->SetFont(font);
    // Colorizing is off so that the medal's colour applies to its texts and not to its images.
    g->SetColorizeImages(false);
    for (const MedalVisual& v : mMedalVisuals) {
        g->SetColor(v.mColor);
        if (v.mTagImage != nullptr) g->DrawImage(v.mTagImage, v.mTagX, v.mTagY);
        if (v.mMedalImage != nullptr) g->DrawImage(v.mMedalImage, v.mMedalX, v.mMedalY);
        g->DrawString(v.mLevelText, v.mLevelTextX, v.mLevelTextY);
        g->DrawString(v.mCountText, v.mCountTextX, v.mCountTextY);
    }
}

void StatsWidget::DrawMain(Graphics* g) {
    // The chart page lies to the right of the level card, so this width is added to its x
    // positions.
    const int cardW = WidthOf(IMAGE_XP_CARD);
    const bool self = mLocalUserIndex == mShownUserIndex;
    g->SetColor(Color::White);
    if (Image* stat = IMAGE_STAT_CARD) g->DrawImage(stat, cardW - 2, 5);
    if (Image* header = self ? IMAGE_SCRAPBOOK_HEADER_YOU : IMAGE_SCRAPBOOK_HEADER_VS) g->DrawImage(header, cardW + 3, 9);
    if (Font* font = FONT_LEADERBOARD) {
        g->SetFont(font);
        g->SetColor(Color::White);
        const int baseline = mY + 2 + font->GetAscent();
        const std::wstring local = UpperFirstName(mLocalScrapbook);
        if (self) {
            g->DrawString(local, cardW + WidthOf(IMAGE_STAT_CARD) / 2 - font->StringWidth(local) / 2, baseline);
        } else {
            // The local name ends at 135 and the friend's starts at 175, which leaves 40 pixels
            // between them however long the names are.
            g->DrawString(local, cardW + 135 - font->StringWidth(local), baseline);
            g->DrawString(UpperFirstName(mShownScrapbook), cardW + 175, baseline);
        }
    }
    mLevelWidget->Draw(g);
    // The shown user's scores decide for both lines: without them the local line is left out too,
    // while the axis labels are still drawn.
    if (!mShownScrapbook.mScores.empty()) {
        // Colorizing gives the point images the colour of their line. It is switched off again
        // below so that later images keep their own colours.
        g->SetColorizeImages(true);
        g->SetColor(kLocalLine);
        DrawChart(g, mLocalScrapbook);
        if (!self) {
            g->SetColor(kFriendLine);
            DrawChart(g, mShownScrapbook);
        }
        g->SetColorizeImages(false);
    }
    Font* stats = FONT_STATS;
    if (stats == nullptr) return;
    g->SetFont(stats);
    g->SetColor(Color(0, 0, 0));
    const std::vector<std::wstring> labels = ChartLabels();
    // Each label ends at 57 within the page and is lowered by half the ascent, which centres it on
    // its row. Labels and rows both have kChartColumns entries, so one index fits both.
    for (size_t j = 0; j < labels.size(); ++j)
        g->DrawString(labels[j], cardW + 57 - stats->StringWidth(labels[j]), mChartRowY[j] + stats->GetAscent() / 2);
}

// Draws in the colour the caller has set. The scale must already cover these scores, since nothing
// here limits a point at the top.
void StatsWidget::DrawChart(Graphics* g, const TurboScrapbook& scrapbook) {
    const std::vector<int> scores = ChartedScores(scrapbook.mScores);
    if (scores.empty()) return;
    const int cardW = WidthOf(IMAGE_XP_CARD);
    Image* point = IMAGE_SCRAPBOOK_CHART_POINT;
    // The span is the four steps between bottom and top row. The lower limit of 1 keeps the
    // division below from dividing by zero.
    const uint64_t span = static_cast<uint64_t>(std::max(mChartStep, 1)) * 4u;
    TPoint<int> previous;
    for (size_t i = 0; i < scores.size(); ++i) {
        // Scores under the minimum land on the bottom row. With minimum 20000 and step 20000, a
        // score of 60000 lies 40000 above it, half of the 80000 span, so its point is half the
        // chart height up.
        const uint64_t above = static_cast<uint64_t>(std::max<int64_t>(int64_t{scores[i]} - mChartMin, 0));
        // ChartedScores returns at most five entries, so the column index stays in range; a
        // shorter list fills the columns from the left.
        const TPoint<int> at(mChartColumnX[i] + cardW,
                             mChartRowY[0] - static_cast<int>(above * kChartHeight / span));
        // The first point has no predecessor, so a single score is drawn as a point without a
        // line.
        if (i > 0) g->DrawLine(previous.mX, previous.mY, at.mX, at.mY);
        if (point != nullptr) g->DrawImage(point, at.mX - point->GetWidth() / 2, at.mY - point->GetHeight() / 2);
        previous = at;
    }
}

} // namespace Nuzo
