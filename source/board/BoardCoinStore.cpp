// The board hears the coin store while it is the active screen: a coin
// purchase whose validation failed or was declined is told in a sheet over
// the game. Every other outcome is the screens' business.

#include "source/board/Board.h"

#include "source/board/BoardServices.h"
#include "source/interface/MakerAddresses.h"

namespace Nuzo {

namespace {

constexpr int kValidationFailed = 5;
constexpr int kValidationDeclined = 6;
constexpr int kPurchaseProblemSheet = 46;

} // namespace

void Board::coinStoreStatus(int status) {
    std::wstring text;
    switch (status) {
    case kValidationDeclined: text = ValidationDeclinedText(); break;
    case kValidationFailed:
        text = L"A connection error has occurred. Please return to the leaderboard screen and press the refresh "
               L"button to try again.";
        break;
    default: return;
    }
    Host().PresentNoticeSheet(kPurchaseProblemSheet, this, text);
}

} // namespace Nuzo
