/*
 * Turns the service's leaderboard into table rows and paints them. RefreshList makes one row per
 * entry, sized by the friends' background image; DrawRow then asks the service for the entry by
 * row index at each paint, so names, scores and pictures are not stored here. A change in the
 * number of entries therefore needs RefreshList, while a changed entry shows at the next paint.
 */
#include "source/onlinescreens/LeaderboardListWidget.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"
#include "source/onlinescreens/LeaderboardRow.h"

#include <string>

namespace Nuzo {

namespace {

constexpr TPoint<int> kPicturePos(30, 8);
const Color kPlayerText(255, 255, 255);
const Color kFriendText(40, 30, 89);

} // namespace

LeaderboardListWidget::LeaderboardListWidget(ZorORAre* app, int id, DialogListener* listener)
    : TableWidget(id, listener), mApp(app), mRowImage(IMAGE_LEADERBOARD_GRAY), mPlayerRowImage(IMAGE_LEADERBOARD_GOLD) {}

LeaderboardListWidget::~LeaderboardListWidget() = default;

void LeaderboardListWidget::RefreshList() {
    const int rows = mApp->mFacebookInterface->getLeaderboardSize();
    mRows.clear();
    // Both may point past the end of a shorter new list, so no row stays pressed or highlighted.
    mPressedRow = mHighlightRow = -1;
    Resize(mX, mY, mRowImage != nullptr ? mRowImage->GetWidth() : 0, 0);
    if (mRowImage == nullptr) return;
    for (int row = 0; row < rows; ++row) AddRow(mRowImage->GetWidth(), mRowImage->GetHeight());
}

void LeaderboardListWidget::DrawRow(int row, Graphics* g, bool) {
    FacebookInterface& service = *mApp->mFacebookInterface;
    // Ranks count from 0 like the rows, while the number drawn is row + 1.
    const bool player = row == service.getLeaderboardRank();
    LeaderboardRowLook look;
    look.background = player ? mPlayerRowImage : mRowImage;
    look.rank = std::to_wstring(row + 1);
    look.textColor = player ? kPlayerText : kFriendText;
    look.picturePos = kPicturePos;
    if (look.background == nullptr) return;
    // The arrow says a tap opens the player's statistics: only with data.
    Image* arrow = player ? IMAGE_LEADERBOARD_PLAYER_ARROW : IMAGE_LEADERBOARD_FRIEND_ARROW;
    DrawLeaderboardRow(g, service, row, look);
    if (arrow != nullptr && service.getStatus() == FB_SYNCHRONIZED) {
        const int half = arrow->GetWidth() / 2;
        g->SetColor(Color::White);
        // A 20 wide arrow on a 300 wide row starts at 300 - 20 - 10 = 270, half its width short of
        // the right edge.
        g->DrawImage(arrow, look.background->GetWidth() - arrow->GetWidth() - half,
                     look.background->GetHeight() / 2 - half);
    }
}

} // namespace Nuzo
