// The action sheets the application opens itself and answers in
// DialogButtonDepress. Each sheet deletes itself once it has slid away.

#include "source/app/ZorORAre.h"
#include "source/interface/ActionSheet.h"
#include "source/onlinescreens/NoServerWords.h"

namespace Nuzo {

// The sheet id leads the answer back to DialogButtonDepress, which passes the button id on to
// AnswerGameToContinue.
void ZorORAre::TryConfirmLoad() {
    auto* sheet = new ActionSheet(kSheetSavedGame, this, this, false);
    sheet->SetText(L"You have a saved game in progress.");
    sheet->AddButton(kButtonFirst, L"CONTINUE");
    // Here the danger button carries kButtonSecond, not kButtonDanger as on the other two sheets,
    // so its answer must be matched by that id.
    sheet->SetDangerButton(kButtonSecond, L"NEW GAME");
    sheet->SetCancelButton(kButtonCancel, L"CANCEL");
    sheet->Present();
}

void ZorORAre::ConfirmResetHighScores() {
    auto* sheet = new ActionSheet(kSheetResetScores, this, this, false);
    // DialogButtonDepress resets the scores for this id alone; CANCEL matches nothing there and
    // leaves them as they are.
    sheet->SetDangerButton(kButtonDanger, L"RESET SCORES");
    sheet->SetCancelButton(kButtonCancel, L"CANCEL");
    sheet->Present();
}

void ZorORAre::PresentNoNetworkSheet() {
    auto* sheet = new ActionSheet(kSheetNoNetwork, this, this, true);
    // Only the wording depends on the cause; the buttons and their answers are the same in both
    // cases.
    if (NoGameServerSet(*mFacebookInterface))
        sheet->SetText(kNoServerSheetText);
    else
        sheet->SetText(L"A network connection is not available.  You can still play Turbo offline, but a connection "
                       L"is required to log in to Facebook and share scores with friends on the leaderboard.");
    sheet->SetDangerButton(kButtonDanger, L"PLAY OFFLINE");
    sheet->SetCancelButton(kButtonCancel, L"CANCEL");
    sheet->Present();
}

} // namespace Nuzo
