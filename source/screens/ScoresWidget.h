#pragma once
// The tabbed score view of the high-score screen: a tab bar with RANK (the
// player's rank title and lifetime statistics), CLASSIC and ACTION (the top
// five of those modes). Tables and statistics are read from the profile on
// every draw, so a reset shows at once; the rank title is rebuilt by Setup.

#include "source/interface/InterfaceControl.h"

#include <string>

namespace Nuzo {

class Profile;
class ZorORAre;

class ScoresWidget : public InterfaceControl {
public:
    enum Tab { TAB_CLASSIC = 0, TAB_ACTION = 1, TAB_RANK = 2 };
    static constexpr int kTabBarHeight = 40;

    explicit ScoresWidget(ZorORAre* app);
    ~ScoresWidget() override;

    void Setup();
    void Layout(int landscape);
    void Draw(Graphics* g) override;
    void TouchEnded(_Touch* touch) override;

    // The rank title of a profile's lifetime statistics.
    static std::wstring RankTitle(const int* stats);
    // The tab under a touch at (x, y) of a widget this wide; -1 below the bar.
    static int TabAt(int x, int y, int width);

    ZorORAre* mApp;
    int mTab;
    std::wstring mRankTitle;
    TRect<int> mTabBarRect;

private:
    void DrawTabBar(Graphics* g);
    void DrawRankPortrait(Graphics* g, const Profile& profile);
    void DrawRankLandscape(Graphics* g, const Profile& profile);
    void DrawTable(Graphics* g, const Profile& profile, bool landscape);
    Color Faded(int r, int gr, int b) const;
};

} // namespace Nuzo
