/*
 * Paints the floating score texts: the manager passes its list in order and each text draws
 * itself, centred on mX, within its own pushed graphics state.
 */
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "source/turbo/PointsLmx3.h"

namespace Nuzo {

void PointsLmx3::Draw(Graphics* g) {
    if (mFont == nullptr)
        return;
    g->PushState();
    g->SetColorizeImages(true);
    g->SetDrawMode(0);
    g->SetFont(mFont);
    // The fade scales the alpha: 200 at a fade of 0.5 gives 100.
    g->SetColor(Color(mColor.mRed, mColor.mGreen, mColor.mBlue, static_cast<int>(mColor.mAlpha * mFade)));
    const int w = g->StringWidth(mText.c_str());
    g->DrawString(mText, static_cast<int>(mX - static_cast<float>(w / 2)),
                  static_cast<int>(mY + 0.2f * static_cast<float>(mFont->GetAscent())));
    g->SetColorizeImages(false);
    mDrawn = true;
    g->PopState();
}

void PointsManager::Draw(Graphics* g) {
    for (auto& text : mPoints)
        text->Draw(g);
}

} // namespace Nuzo
