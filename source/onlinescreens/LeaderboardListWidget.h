#pragma once
// The hub's scrolling list of the weekly leaderboard, one row per player
// (the local player and friends, best first), the local player's row on the
// gold background. A tapped row goes to the dialog listener as (id, row).

#include "source/interface/TableWidget.h"

namespace Nuzo {

class Image;
class ZorORAre;

class LeaderboardListWidget : public TableWidget {
public:
    LeaderboardListWidget(ZorORAre* app, int id, DialogListener* listener);
    ~LeaderboardListWidget() override;

    // One row for every leaderboard entry the service holds now.
    void RefreshList();
    void DrawRow(int row, Graphics* g, bool pressed) override;

    ZorORAre* mApp;
    Image* mRowImage;
    Image* mPlayerRowImage;
};

} // namespace Nuzo
