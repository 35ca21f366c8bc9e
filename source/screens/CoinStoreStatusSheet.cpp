/*
 * Maps a coin store status to a sheet number and a text, and presents them as a sheet with an OK
 * button.
 */
#include "source/screens/CoinStoreStatusSheet.h"

#include "source/interface/MakerAddresses.h"
#include "source/screens/ScreenParts.h"

namespace Nuzo {

namespace {
// The first three are values of the status argument, the last two the sheet numbers handed to
// PresentOkSheet.
constexpr int kPurchaseValidated = 4;
constexpr int kValidationFailed = 5;
constexpr int kValidationDeclined = 6;
constexpr int kSheetPurchaseProblem = 46;
constexpr int kSheetPurchaseDone = 47;
} // namespace

bool PresentCoinStoreStatusSheet(int status, DialogListener* listener, DialogHost* host, bool alternateStyle) {
    int sheetId = 0;
    std::wstring text;
    switch (status) {
    case kPurchaseValidated:
        sheetId = kSheetPurchaseDone;
        text = L"Previous Coins purchase completed!";
        break;
    case kValidationDeclined:
        sheetId = kSheetPurchaseProblem;
        text = ValidationDeclinedText();
        break;
    case kValidationFailed:
        sheetId = kSheetPurchaseProblem;
        text = L"A connection error has occurred. Please return to the leaderboard screen and press the refresh "
               L"button to try again.";
        break;
    // Leaves before the shared call below, so a status without a text never presents an empty
    // sheet and the caller learns that nothing was shown.
    default: return false;
    }
    PresentOkSheet(sheetId, listener, host, alternateStyle, text);
    return true;
}

} // namespace Nuzo
