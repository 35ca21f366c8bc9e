#pragma once
// A control that shows one image at its opacity: as a nine-slice box
// filling the control, or unscaled and centred in it.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class ImageWidget : public InterfaceControl {
public:
    enum Geometry : int { GEOMETRY_BOX = 0, GEOMETRY_CENTERED = 1 };

    // Sized to the image.
    ImageWidget(Image* image, Geometry geometry);
    ~ImageWidget() override;

    void Draw(Graphics* g) override;
    int GetMinWidth() const;
    int GetMinHeight() const;

    Image* mImage;       // not owned
    Geometry mGeometry;  // any other value draws nothing
};

}  // namespace Nuzo
