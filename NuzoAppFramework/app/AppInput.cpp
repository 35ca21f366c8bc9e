// Touches, orientation and keyboard frames of the application base. Touches
// arrive in view coordinates and are turned into logical screen coordinates
// for the current interface orientation before the widget tree sees them.
#include "NuzoAppFramework/app/NuzoAppBase.h"

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

namespace {
// width and height are those of the logical screen. In landscape left on 1024 by 768, the view
// point (100, 200) becomes x = 200 and y = 768 - 100 = 668. Portrait and unknown orientations
// leave the point as it is.
void MapPoint(UI_ORIENTATION orientation, int width, int height, float& x, float& y) {
    float vx = x, vy = y;
    switch (orientation) {
    case UI_ORIENTATION_LANDSCAPE_LEFT:
        x = vy;
        y = static_cast<float>(height) - vx;
        break;
    case UI_ORIENTATION_LANDSCAPE_RIGHT:
        x = static_cast<float>(width) - vy;
        y = vx;
        break;
    case UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        x = static_cast<float>(width) - vx;
        y = static_cast<float>(height) - vy;
        break;
    default:
        break;
    }
}
} // namespace

// Rewrites the touch in place, so it must run once per event; a second call would map the mapped
// point again.
void NuzoAppBase::MapTouch(_Touch* touch) {
    if (mTouchTransformOn) {
        const float* e = mTouchTransform;
        float x = touch->mX, y = touch->mY;
        // The matrix is stored by columns, with the shift in e[12] and e[13]. The copies x and y
        // are needed because mX changes before mY is computed.
        touch->mX = e[0] * x + e[4] * y + e[12];
        touch->mY = e[1] * x + e[5] * y + e[13];
    }
    MapPoint(mOrientation, mWidth, mHeight, touch->mX, touch->mY);
    MapPoint(mOrientation, mWidth, mHeight, touch->mPrevX, touch->mPrevY);
}

void NuzoAppBase::TouchBegan(_Touch* touch) {
    MapTouch(touch);
    mWidgetManager->TouchBegan(touch);
}

void NuzoAppBase::TouchMoved(_Touch* touch) {
    MapTouch(touch);
    mWidgetManager->TouchMoved(touch);
}

void NuzoAppBase::TouchEnded(_Touch* touch) {
    MapTouch(touch);
    mWidgetManager->TouchEnded(touch);
}

void NuzoAppBase::TouchesCanceled() { mWidgetManager->TouchesCanceled(); }

// Unlike touches, keyboard frames go to the widgets as they arrive, without mapping.
void NuzoAppBase::KeyboardWillShow(TRect<int>& frame) { mWidgetManager->KeyboardWillShow(frame); }
void NuzoAppBase::KeyboardDidShow(TRect<int>& frame) { mWidgetManager->KeyboardDidShow(frame); }
void NuzoAppBase::KeyboardWillHide(TRect<int>& frame) { mWidgetManager->KeyboardWillHide(frame); }
void NuzoAppBase::KeyboardDidHide(TRect<int>& frame) { mWidgetManager->KeyboardDidHide(frame); }

bool NuzoAppBase::OrientationIsPortrait(UI_ORIENTATION orientation) {
    return orientation == UI_ORIENTATION_PORTRAIT || orientation == UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN;
}

// Other values than the four named ones are neither landscape nor portrait, so this is not the
// plain opposite of OrientationIsPortrait.
bool NuzoAppBase::OrientationIsLandscape(UI_ORIENTATION orientation) {
    return orientation == UI_ORIENTATION_LANDSCAPE_LEFT || orientation == UI_ORIENTATION_LANDSCAPE_RIGHT;
}

// The lock alone decides; the orientation asked for plays no part.
bool NuzoAppBase::ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION) { return !mOrientationLocked; }

void NuzoAppBase::InterfaceOrientationChanged(UI_ORIENTATION orientation) {
    // The size is set before InitGraphics so that graphics start with the new one. While a touch
    // transform is on, the size is not taken from the orientation.
    if (!mTouchTransformOn) SetSizeForOrientation(orientation);
    InitGraphics();
    mWidgetManager->InterfaceOrientationChanged(orientation);
    mOrientation = orientation;
}

// The way back from MapPoint, using the physical display size. On a 768 by 1024 display in
// landscape left, the logical point (200, 668) gives sx = 768 - 668 = 100 and sy = 200. An unknown
// orientation gives -1 for both.
void NuzoAppBase::MapLogicalPointToScreenPoint(float x, float y, float* sx, float* sy) {
    float pw = static_cast<float>(GetPhysicalDisplayWidth());
    float ph = static_cast<float>(GetPhysicalDisplayHeight());
    switch (mOrientation) {
    case UI_ORIENTATION_PORTRAIT: *sx = x; *sy = y; break;
    case UI_ORIENTATION_PORTRAIT_UPSIDE_DOWN: *sx = pw - x; *sy = ph - y; break;
    case UI_ORIENTATION_LANDSCAPE_LEFT: *sx = pw - y; *sy = x; break;
    case UI_ORIENTATION_LANDSCAPE_RIGHT: *sx = y; *sy = ph - x; break;
    default: *sx = -1.0f; *sy = -1.0f; break;
    }
}

} // namespace Nuzo
