/*
 * Draws the menu logo with two additive copies of one star over it. Update advances the two angles
 * and the shared phase, and Draw turns them into rotation and brightness. SetupForLayout only
 * chooses the star's point, which is (0, 0) until it is called.
 */
#include "source/screens/SparklyLogo.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"

#include <cmath>

namespace Nuzo {

namespace {
constexpr double kFullTurn = 6.28318;
constexpr double kAngle1Step = 0.015;
constexpr double kAngle2Step = 0.004;
constexpr double kPhaseStep = 0.006;
} // namespace

// Widget is the first base, so it is already built when InterfaceMotion receives its reference.
SparklyLogo::SparklyLogo() : InterfaceMotion(static_cast<Widget&>(*this)) {
    // Invisible until the first slide or fade.
    mAlpha = 0.0f;
    mClipping = false;
    if (IMAGE_MAINMENU_LOGO != nullptr) Resize(0, 0, IMAGE_MAINMENU_LOGO->GetWidth(), IMAGE_MAINMENU_LOGO->GetHeight());
}

SparklyLogo::~SparklyLogo() = default;

void SparklyLogo::SetupForLayout(int landscape) {
    mStarX = landscape == 1 ? 129 : 110;
    mStarY = landscape == 1 ? 10 : 1;
}

void SparklyLogo::Update() {
    Widget::Update();
    mStarAngle1 += kAngle1Step;
    if (mStarAngle1 > kFullTurn) mStarAngle1 -= kFullTurn;
    mStarPhase += kPhaseStep;
    // The wrap causes no jump in brightness, because |2p - 1| is 1 at both ends; a full cycle
    // takes about 167 ticks.
    if (mStarPhase > 1.0) mStarPhase -= 1.0;
    mStarAngle2 -= kAngle2Step;
    if (mStarAngle2 < 0.0) mStarAngle2 += kFullTurn;
    if (mVisible) StepMotion();
}

void SparklyLogo::Draw(Graphics* g) {
    if (mAlpha <= 0.0f) return;
    if (mAlpha < 1.0f) {
        g->SetColorizeImages(true);
        g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha * 255.0f)));
    }
    g->DrawImage(IMAGE_MAINMENU_LOGO, 0, 0);
    g->SetLinearBlend(true);
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    // When one star is at full strength the other is gone; together they
    // always make the logo's opacity.
    const double f = std::fabs(2.0 * mStarPhase - 1.0);
    // At full opacity, phase 0.25 gives f = 0.5 and both stars 127; at phase 0.5 only the second
    // star shows.
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha * 255.0 * f)));
    g->DrawImageRotated(IMAGE_BIGSTAR, mStarX, mStarY, mStarAngle1, nullptr);
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha * 255.0 * (1.0 - f))));
    g->DrawImageRotated(IMAGE_BIGSTAR, mStarX, mStarY, mStarAngle2, nullptr);
}

} // namespace Nuzo
