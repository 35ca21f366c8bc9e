#pragma once
// The floating score texts of the one-minute board: each text rises from
// where its points were made, lives for its life and then fades for 20
// updates. The scoring merges further points into a text found by its popup
// id. The manager owns the texts and freezes them while the board is paused.

#include "NuzoAppFramework/geometry/Color.h"

#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class Font;
class Graphics;

class PointsLmx3 {
public:
    static constexpr float kRiseSpeed = 0.5625f;
    static constexpr float kTopClamp = 75.0f;

    PointsLmx3(Font* font, const std::string& text, int x, int y, float life, Color color);
    virtual ~PointsLmx3() = default;

    // One update: fade countdown, rise, life.
    virtual void Update();
    // Centred on mX with its top at mY, in the manager's coordinates.
    virtual void Draw(Graphics* g);

    float mX;
    float mY;
    float mRiseSpeed = kRiseSpeed;
    bool mClampTop = true;
    int mState = 0; // 0 showing, 1 fading
    int mRawPoints = 0;
    float mLife;
    std::wstring mText;
    Font* mFont;
    Color mColor;
    float mAlpha = 1.0f;
    int mPopupId = -1;
    int mMoveId = -1;
    int mPoints = 0;
    // How many times the speed chain has added its bonus to this text.
    int mSpeedCredits = 0;
    bool mDrawn = false;
    bool mDone = false;
    float mFade = 1.0f;
};

class PointsManager {
public:
    // Keeps the text; returns it for the caller to fill in.
    PointsLmx3* Add(std::unique_ptr<PointsLmx3> text);
    void Pause(bool paused, float fade);
    // Updates every text and deletes the finished ones, in order.
    void Update();
    // Every text in creation order; the caller has translated to the grid.
    void Draw(Graphics* g);
    // The first text with the popup id, or null.
    PointsLmx3* FindByPopupId(int popupId) const;
    // The first text the speed chain has not credited yet, or null.
    PointsLmx3* FirstWithoutSpeedCredit() const;

    std::vector<std::unique_ptr<PointsLmx3>> mPoints;
    bool mPaused = false;
    int mOriginX = 0;
    int mOriginY = 0;
};

} // namespace Nuzo
