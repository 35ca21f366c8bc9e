#pragma once
// The first screen, alone in interface state 0 while the loading thread
// loads the resources: a logo, a caption and a ring that turns once as the
// progress goes from 0 to 1. It uses nothing from the bundle. It keeps the
// orientation locked from its construction until it is hidden, and frees its
// pictures then.

#include "source/interface/InterfaceWidget.h"

#include <memory>

namespace Nuzo {

class Image;
class ZorORAre;

class LoadingScreen : public InterfaceWidget {
public:
    // The most the displayed progress climbs in one update tick.
    static constexpr float kProgressStep = 0.1f;

    explicit LoadingScreen(ZorORAre* app);
    ~LoadingScreen() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void InterfaceTransactionEnd(int state) override;

    float Progress() const { return mProgress; }
    bool HoldsPictures() const { return mLogoImage != nullptr; }

    float mProgress = 0.0f;
    std::unique_ptr<Image> mLogoImage;
    std::unique_ptr<Image> mCaptionImage;
    std::unique_ptr<Image> mRingImage;

private:
    void FreePictures();

    ZorORAre* mGame;
};

} // namespace Nuzo
