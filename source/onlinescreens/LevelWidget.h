#pragma once
// The experience card of the statistics panel: the rank badge and number,
// the rank's title, the experience bar of the current rank and the points
// still missing for the next one. The panel owns it and draws it inside its
// scrolling content; it is never a child widget.

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

#include <cstdint>
#include <string>

namespace Nuzo {

class ZorORAre;

class LevelWidget : public Widget, public ButtonListener {
public:
    explicit LevelWidget(ZorORAre* app);
    ~LevelWidget() override;

    void Draw(Graphics* g) override;
    void ButtonDepress(int) override {}

    // Loads the experience of one leaderboard entry.
    void SetupUserXpInfo(const std::wstring& name, int leaderboardIndex);
    // The share of the current rank's span already earned, 0 to 1; 0 for an
    // unknown rank or an empty span.
    float FillFraction() const;
    // "1,234,567 points to go"; an empty number when negative.
    std::wstring PointsToGoText() const;

    ZorORAre* mApp;
    int mRank = 0;
    int64_t mXp = 0;
    int64_t mPointsToNextRank = 0;
    int64_t mRankXpSpan = 0;
    int64_t mRankBaseXp = 0;
    int mUserIndex = 0;
    int mTitleLength = 0;
    std::wstring mName;
    std::wstring mTitle;
    int mBarX = -1;
};

} // namespace Nuzo
