#pragma once
// The drawing state of a Graphics context, saved and restored as a whole by
// PushState and PopState.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/geometry/Rect.h"

namespace Nuzo {

class Font;
class MemoryImage;

class GraphicsState {
public:
    // Added to every x and y coordinate.
    float mTransX = 0.0f;
    float mTransY = 0.0f;
    // Context scale about a point. Set to 1 and 0 by the constructors and only
    // copied afterwards; the scaled drawing branches honour it.
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mScaleOrigX = 0.0f;
    float mScaleOrigY = 0.0f;
    // In target coordinates (translation already applied).
    TRect<int> mClipRect;
    // Fills, lines, text, and images when mColorizeImages is set.
    Color mColor;
    Font* mFont = nullptr; // not owned
    int mDrawMode = 0;
    // Images are tinted with mColor; otherwise drawn in white.
    bool mColorizeImages = false;
    // Stretched images use nearest filtering instead of linear.
    bool mFastStretch = false;
    // Text interprets colour codes.
    bool mWriteColoredString = true;
    // Matrix-transformed images and textured triangles filter linearly.
    bool mLinearBlend = false;
    // The render target; null = the screen. Not owned.
    MemoryImage* mDestImage = nullptr;
};

} // namespace Nuzo
