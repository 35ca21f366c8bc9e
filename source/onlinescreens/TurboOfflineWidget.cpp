/*
 * Darkens its area with a translucent layer and draws a single gold leaderboard row on top. The
 * player's entry is fetched from the service on every draw, so the widget holds no copy that could
 * go stale.
 */
#include "source/onlinescreens/TurboOfflineWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/LeaderboardRow.h"

namespace Nuzo {

namespace {

constexpr int kDarkAlpha = 167;

} // namespace

TurboOfflineWidget::TurboOfflineWidget(ZorORAre* app) : mApp(app) {}

TurboOfflineWidget::~TurboOfflineWidget() = default;

void TurboOfflineWidget::Draw(Graphics* g) {
    FacebookInterface& service = *mApp->mFacebookInterface;
    g->SetColor(Color(0, 0, 0, kDarkAlpha));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetColor(Color::White);
    LeaderboardRowLook look;
    look.background = IMAGE_LEADERBOARD_GOLD;
    // A fixed text, independent of the rank entry passed to the row below.
    look.rank = L"1";
    look.textColor = Color(255, 255, 255);
    look.picturePos = TPoint<int>(28, 6);
    DrawLeaderboardRow(g, service, service.getLeaderboardRank(), look);
}

} // namespace Nuzo
