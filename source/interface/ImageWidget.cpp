/*
 * Draws an image it does not own at the control's opacity. The size is taken from the image at
 * construction, or 0 by 0 when there is none.
 */
#include "source/interface/ImageWidget.h"

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"

namespace Nuzo {

ImageWidget::ImageWidget(Image* image, Geometry geometry) : mImage(image), mGeometry(geometry) {
    Resize(0, 0, GetMinWidth(), GetMinHeight());
}

ImageWidget::~ImageWidget() = default;

int ImageWidget::GetMinWidth() const { return mImage != nullptr ? mImage->GetWidth() : 0; }

int ImageWidget::GetMinHeight() const { return mImage != nullptr ? mImage->GetHeight() : 0; }

void ImageWidget::Draw(Graphics* g) {
    if (mImage == nullptr)
        return;
    g->SetColor(Color(255, 255, 255, static_cast<int>(mAlpha * 255.0f)));
    g->SetColorizeImages(true);
    // An image larger than the control gets a negative offset and overhangs evenly: 140 wide in a
    // control of 100 starts at x -20.
    if (mGeometry == GEOMETRY_BOX)
        g->DrawImageBox(TRect<int>(0, 0, mWidth, mHeight), mImage);
    else if (mGeometry == GEOMETRY_CENTERED)
        g->DrawImage(mImage, (mWidth - mImage->GetWidth()) / 2, (mHeight - mImage->GetHeight()) / 2);
}

}  // namespace Nuzo
