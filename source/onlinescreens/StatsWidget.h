#pragma once
// The hub's statistics panel for one leaderboard entry: the medal collection
// as a scrolling strip of medal cards, and a scrolling pair of cards below
// it, the experience card and the weekly chart (the player alone, or the
// player against the friend shown, in two colours). Its back button reports
// (dialog id, 1003) to the dialog listener. It hears the service's scrapbook
// downloads for its whole life.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/ProxyWidgetListener.h"
#include "NuzoAppFramework/widgets/Widget.h"
#include "source/online/FacebookListener.h"
#include "source/online/TurboScrapbook.h"

#include <string>
#include <vector>

namespace Nuzo {

class ButtonWidget;
class DialogListener;
class Image;
class LabelWidget;
class LevelWidget;
class ProxyWidget;
class ScrollWidget;
class ZorORAre;

inline constexpr TRect<int> kMedalFrame(0, 4, 67, 78);
inline constexpr TRect<int> kScrollFrame(2, 27, 309, 87);
inline constexpr TRect<int> kMainScrollFrame(3, 114, 309, 225);
inline constexpr TRect<int> kChartFrame(76, 45, 216, 97);
inline constexpr int kMedalLevelThreshold[6] = {0, 10, 25, 50, 100, 250};

class StatsWidget : public Widget, public ButtonListener, public ProxyWidgetListener, public FacebookListener {
public:
    static constexpr int kBackButtonId = 1003;
    static constexpr int kChartColumns = 5;
    static constexpr int kChartHeight = 97;

    struct MedalVisual {
        Image* mMedalImage = nullptr;
        Image* mTagImage = nullptr;
        Color mColor;
        std::wstring mLevelText;
        std::wstring mCountText;
        int mMedalX = 0, mMedalY = 0;
        int mTagX = 0, mTagY = 0;
        int mLevelTextX = 0, mLevelTextY = 0;
        int mCountTextX = 0, mCountTextY = 0;
    };

    StatsWidget(ZorORAre* app, int dialogId, DialogListener* listener);
    ~StatsWidget() override;

    void Draw(Graphics* g) override;
    void TouchBegan(_Touch*) override {}
    void TouchEnded(_Touch*) override {}
    // The page's plate ends where its scroll frames do; the clear strip to
    // its right (the page is wider, for its centred title and BACK) leaves
    // the hub's buttons beside it in landscape their touches.
    bool IsPointVisible(int x, int y) override;
    void DrawProxyWidget(Graphics* g, ProxyWidget* proxy) override;
    void ButtonDepress(int id) override;
    void facebookScrapbookUpdate() override;

    void SetupForUser(int leaderboardIndex);
    void SetupMedalsList();
    void SetupChartScale();

    // 1 to 6 for a count of medals (6 the gold level), 0 for a negative count.
    static int MedalLevel(int count);
    // The scores a chart shows: the latest five, negative ones as 0.
    static std::vector<int> ChartedScores(const std::vector<int>& scores);
    // The chart's row labels, bottom up, in thousands ("120k"): summed in 64
    // bits, as a weekly score may stand at the end of an int.
    std::vector<std::wstring> ChartLabels() const;

    ZorORAre* mApp;
    int mDialogId;
    DialogListener* mDialogListener;
    Image* mBackgroundImage;
    int mLocalUserIndex = -1;
    int mShownUserIndex = -1;
    TurboScrapbook mLocalScrapbook;
    TurboScrapbook mShownScrapbook;
    std::vector<int> mChartColumnX;
    std::vector<int> mChartRowY;
    int mChartMin = 0;
    int mChartStep = 1000;
    ButtonWidget* mBackButton = nullptr;
    LabelWidget* mTitleLabel = nullptr;
    ScrollWidget* mMedalScroll = nullptr;
    ScrollWidget* mMainScroll = nullptr;
    ProxyWidget* mMedalProxy = nullptr;
    ProxyWidget* mMainProxy = nullptr;
    LevelWidget* mLevelWidget = nullptr;
    std::vector<MedalVisual> mMedalVisuals;

private:
    void DrawMedals(Graphics* g);
    void DrawMain(Graphics* g);
    void DrawChart(Graphics* g, const TurboScrapbook& scrapbook);
    static std::wstring UpperFirstName(const TurboScrapbook& scrapbook);
};

} // namespace Nuzo
