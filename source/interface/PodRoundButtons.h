#pragma once
// Round pod buttons: an icon inside the round ring IMAGE_PAUSE_BUTTON_RING,
// both drawn unscaled. The pause button shows play while its owner has the
// game paused; the maker's chest opens, loses its ring and shows two turning,
// cross-fading sparkles while there is new content; the medal button shows a
// medal.

#include "source/interface/PodButton.h"

namespace Nuzo {

class PodRoundButton : public PodButton {
public:
    PodRoundButton(int id, Image* icon, ButtonListener* listener);
    ~PodRoundButton() override;

    // The whole icon at the pill frame's top-left corner.
    void DrawPill(Graphics* g) override;
    // The whole ring at the ring frame's top-left corner.
    void DrawRing(Graphics* g) override;
};

class PodPauseButton : public PodRoundButton {
public:
    PodPauseButton(int id, ButtonListener* listener);
    ~PodPauseButton() override;
    void Draw(Graphics* g) override;

    bool mShowPlay = false;  // the owner sets it while the game is paused
};

class PodQuokkaButton : public PodRoundButton {
public:
    PodQuokkaButton(int id, ButtonListener* listener);
    ~PodQuokkaButton() override;
    void Update() override;
    void Draw(Graphics* g) override;

    // Opens or closes the chest; from the first call on it has no ring.
    void SetNewContent(bool newContent);

    double mSparklePhase = 0.0;   // 0 to 2, one cycle about 333 ticks
    double mSparkleAngleA = 0.0;  // radians
    double mSparkleAngleB = 0.0;  // radians
    bool mNewContent = false;

private:
    void DrawSparkles(Graphics* g);
};

class PodMedalButton : public PodRoundButton {
public:
    PodMedalButton(int id, Image* medal, ButtonListener* listener);
    ~PodMedalButton() override;
};

}  // namespace Nuzo
