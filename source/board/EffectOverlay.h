#pragma once
// The app-wide overlay over the boards: the big announcement texts (a
// stretchy text that springs into shape, grows, holds and shrinks away, and
// a moving text that grows in place and flies to a point), the portal that
// opens a board coming in from the menu behind a ring of fire, the pointer
// of an open tip, and the board's gems while they fly off at a game's end.
// It never takes touches.
//
// EffectOverlay.cpp holds the timelines, EffectOverlayDraw.cpp the drawing.

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/images/SharedImage.h"
#include "source/board/EffectOverlayHost.h"
#include "source/interface/InterfaceWidget.h"

#include <memory>
#include <string>

namespace Nuzo {

class Font;

class EffectOverlay : public InterfaceWidget {
public:
    // Text kinds.
    enum { TEXT_NONE = 0, TEXT_STRETCHY = 1, TEXT_MOVING = 2 };
    static constexpr int kTextImageWidth = 375;
    static constexpr int kTextImageHeight = 46;

    EffectOverlay(InterfaceTransactionHost* app, std::unique_ptr<EffectOverlayHost> host);
    ~EffectOverlay() override;

    // A stretchy text; hold lengthens its life in ticks.
    void DoStrechyText(const std::wstring& text, int hold, const Color& color, Font* font);
    // A text that grows in place for showTicks, waits moveDelay and flies
    // moveTicks to the screen point (targetX, targetY).
    void DoMovingText(const std::wstring& text, int showTicks, int moveDelay, int moveTicks, int targetX,
                      int targetY, const Color& color, Font* font);
    void StopStrechyText();
    void StopMovingText();
    // Opens the portal; grabBackground keeps the screen's backdrop as it is
    // now behind the opening window.
    void DoPortal(bool grabBackground);

    void Update() override;
    void Draw(Graphics* g) override;
    using Widget::DrawOverlay;
    void DrawOverlay(Graphics* g, int priority) override;
    using Widget::MouseDown;
    void MouseDown(int, int, int, int) override {}
    void SetupForState(int state, int visible, int landscape) override;

    std::unique_ptr<EffectOverlayHost> mHost;
    MemoryImage* mTextImage = nullptr;
    bool mTextActive = false;
    int mTextKind = TEXT_NONE;
    int mTextWidth = 0;
    float mTextAlpha = 0;
    float mTextScale = 0;
    float mTextScaleSpeed = 0;
    float mStretch = 0;
    float mStretchSpeed = 0;
    float mStretchDamping = 0;
    int mGrowDelay = 0;
    int mSettleTicks = 0;
    int mHoldTicks = 0;
    int mFadeDelay = 0;
    int mShowTicks = 0;
    int mMoveDelay = 0;
    int mMoveTicks = 0;
    int mMoveTick = 0;
    int mMoveTargetX = -1;
    int mMoveTargetY = -1;
    bool mPortalActive = false;
    float mPortalProgress = 0;
    int mPortalDelay = 0;
    SharedImageRef mPortalImage;

private:
    void StopText();
    void RenderText(const std::wstring& text, const Color& color, Font* font);
    void UpdateSpring();
    void UpdateStretchyText();
    void UpdateMovingText();
    void UpdatePortal();
    void DrawBoardLayers(Graphics* g, Board& board);
    void DrawText(Graphics* g, Board& board);
    void DrawPortal(Graphics* g, Board* board);

    // The widget flags as constructed, which the stop operations restore.
    bool mInitialVisible;
    bool mInitialTouchable;
};

} // namespace Nuzo
