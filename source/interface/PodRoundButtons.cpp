#include "source/interface/PodRoundButtons.h"

#include <cmath>

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

namespace {

constexpr double kTwoPi = 6.28318;
constexpr double kSparkleSpinA = 0.015;
constexpr double kSparkleSpinB = 0.004;
constexpr double kSparklePhaseStep = 0.006;
constexpr int kSparkleX = 30;
constexpr int kSparkleY = 8;

}  // namespace

PodRoundButton::PodRoundButton(int id, Image* icon, ButtonListener* listener) : PodButton(id, listener) {
    mRingImage = IMAGE_PAUSE_BUTTON_RING;
    mButtonImage = icon;
    mNormalRect = icon != nullptr ? icon->GetCelRect(0) : TRect<int>();
    SizeToImages();
}

PodRoundButton::~PodRoundButton() = default;

void PodRoundButton::DrawPill(Graphics* g) {
    if (mButtonImage != nullptr)
        g->DrawImage(mButtonImage, mPillRect.mX, mPillRect.mY);
}

void PodRoundButton::DrawRing(Graphics* g) {
    if (mRingImage != nullptr)
        g->DrawImage(mRingImage, mRingRect.mX, mRingRect.mY);
}

PodPauseButton::PodPauseButton(int id, ButtonListener* listener)
    : PodRoundButton(id, IMAGE_PAUSE_BUTTON_PAUSE, listener) {}

PodPauseButton::~PodPauseButton() = default;

void PodPauseButton::Draw(Graphics* g) {
    mButtonImage = mShowPlay ? IMAGE_PAUSE_BUTTON_PLAY : IMAGE_PAUSE_BUTTON_PAUSE;
    PodButton::Draw(g);
}

PodQuokkaButton::PodQuokkaButton(int id, ButtonListener* listener)
    : PodRoundButton(id, IMAGE_MYSTERY_CHEST_CLOSED, listener) {}

PodQuokkaButton::~PodQuokkaButton() = default;

void PodQuokkaButton::SetNewContent(bool newContent) {
    mNewContent = newContent;
    mButtonImage = newContent ? IMAGE_MYSTERY_CHEST_OPEN : IMAGE_MYSTERY_CHEST_CLOSED;
    mRingImage = nullptr;
}

void PodQuokkaButton::Update() {
    InterfaceButton::Update();
    if (!mNewContent)
        return;
    mSparkleAngleA += kSparkleSpinA;
    if (mSparkleAngleA > kTwoPi)
        mSparkleAngleA -= kTwoPi;
    mSparklePhase += kSparklePhaseStep;
    if (mSparklePhase > 2.0)
        mSparklePhase -= 2.0;
    mSparkleAngleB -= kSparkleSpinB;
    if (mSparkleAngleB < 0.0)
        mSparkleAngleB += kTwoPi;
}

void PodQuokkaButton::Draw(Graphics* g) {
    PodButton::Draw(g);
    if (mNewContent)
        DrawSparkles(g);
}

// Two sparkles cross-fade: B rises over phase 0 to 0.5 and sinks over 0.5 to
// 1; A rises over 1.5 to 2 and sinks over 0 to 0.5.
void PodQuokkaButton::DrawSparkles(Graphics* g) {
    if (IMAGE_MYSTERY_CHEST_SPARKLE == nullptr)
        return;
    g->SetLinearBlend(true);
    g->SetDrawMode(1);
    g->SetColorizeImages(true);
    float phase = static_cast<float>(mSparklePhase);
    if (phase >= 1.5f)
        phase -= 1.0f;
    const float k = std::fabs(2.0f * phase - 1.0f);
    if (mSparklePhase <= 0.5 || mSparklePhase >= 1.5) {
        g->SetColor(Color(255, 255, 255, static_cast<int>(k * 255.0f)));
        g->DrawImageRotated(IMAGE_MYSTERY_CHEST_SPARKLE, kSparkleX, kSparkleY, mSparkleAngleA, nullptr);
    }
    if (mSparklePhase <= 1.0) {
        g->SetColor(Color(255, 255, 255, static_cast<int>((1.0f - k) * 255.0f)));
        g->DrawImageRotated(IMAGE_MYSTERY_CHEST_SPARKLE, kSparkleX, kSparkleY, mSparkleAngleB, nullptr);
    }
}

PodMedalButton::PodMedalButton(int id, Image* medal, ButtonListener* listener) : PodRoundButton(id, medal, listener) {}

PodMedalButton::~PodMedalButton() = default;

}  // namespace Nuzo
