/*
 * Paints a single leaderboard row from two sources: the caller's look gives background, rank text,
 * colour and picture place, and the service gives picture, name and score by row index. Each
 * missing image is skipped by itself, and the texts come last.
 */
#include "source/onlinescreens/LeaderboardRow.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/StringFormat.h"
#include "Resources/Resources.h"
#include "source/online/FacebookInterface.h"

namespace Nuzo {

namespace {

// The frame hangs from its bottom-right corner: a picture at (30, 8) puts that corner at (80, 58),
// whatever the frame's size.
constexpr int kFrameReach = 50;  // from the picture's corner to the frame's bottom-right
constexpr int kRankCentreX = 14;
constexpr int kRankY = 38;
constexpr TPoint<int> kNamePos(99, 27);
constexpr TPoint<int> kScorePos(99, 49);

} // namespace

std::wstring LeaderboardRowName(const std::wstring& name) {
    if (name.size() <= kLeaderboardNameLimit) return name;
    // A name of 25 characters becomes 21 + 3 = 24; one of exactly 21 stays whole.
    return name.substr(0, kLeaderboardNameLimit) + L"...";
}

std::wstring LeaderboardRowScore(int score) { return score < 1 ? L"NO SCORE THIS WEEK" : CommaSeperate(score); }

void DrawLeaderboardRow(Graphics* g, FacebookInterface& service, int row, const LeaderboardRowLook& look) {
    g->SetColor(Color::White);
    if (look.background != nullptr) g->DrawImage(look.background, 0, 0);
    if (Image* picture = service.getLeaderboardPicture(row)) {
        g->DrawImage(picture, look.picturePos.mX, look.picturePos.mY);
        if (Image* frame = IMAGE_FB_USERPIC_OV)
            g->DrawImage(frame, look.picturePos.mX + kFrameReach - frame->GetWidth(),
                         look.picturePos.mY + kFrameReach - frame->GetHeight());
    }
    Font* font = FONT_LEADERBOARD;
    // Background and picture are already drawn here, so a missing font costs only the texts.
    if (font == nullptr) return;
    g->SetFont(font);
    g->SetColor(look.textColor);
    // Centred on x 14: a rank 10 pixels wide starts at 9.
    g->DrawString(look.rank, kRankCentreX - font->StringWidth(look.rank) / 2, kRankY);
    g->DrawString(LeaderboardRowName(service.getLeaderboardName(row)), kNamePos.mX, kNamePos.mY);
    g->DrawString(LeaderboardRowScore(service.getLeaderboardScore(row)), kScorePos.mX, kScorePos.mY);
}

} // namespace Nuzo
