#pragma once
// The title logo of the main menu with a glint on it: two copies of one star
// picture at the same point, turning at their own speeds in opposite
// directions while their brightness cross-fades back and forth, so the glint
// never stands still. The logo slides in from an edge and fades out with the
// motion of the animated controls. The star reaches beyond the logo's
// rectangle, so the logo does not clip.

#include "NuzoAppFramework/widgets/Widget.h"
#include "source/interface/InterfaceMotion.h"

namespace Nuzo {

class SparklyLogo : public Widget, public InterfaceMotion {
public:
    SparklyLogo();
    ~SparklyLogo() override;

    // The star's place on the logo for the orientation (1 landscape).
    void SetupForLayout(int landscape);

    // The stars turn and cross-fade on every tick, shown or not; the slide
    // or fade advances only while the logo is visible.
    void Update() override;
    void Draw(Graphics* g) override;

    int mStarX = 0;
    int mStarY = 0;
    double mStarPhase = 0;  // 0 to 1: the cross-fade between the two stars
    double mStarAngle1 = 0; // radians
    double mStarAngle2 = 0; // radians
};

} // namespace Nuzo
