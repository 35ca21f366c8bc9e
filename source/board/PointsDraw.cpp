/*
 * Draws the score text at its own origin, with the current fade replacing the alpha of the stored
 * colour.
 */
#include "source/board/Points.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"

namespace Nuzo {

void Points::Draw(Graphics* g) const {
    g->SetFont(mFont);
    g->SetColor(Color(mTextColor.mRed, mTextColor.mGreen, mTextColor.mBlue, Alpha()));
    g->DrawString(mText, 0, (mFont ? mFont->GetAscent() : 0) + 1);
}

} // namespace Nuzo
