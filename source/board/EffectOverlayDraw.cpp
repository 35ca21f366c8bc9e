// The overlay's drawing: over a board that is not paused away, the gems
// flying off at a game's end and the pointer of an open tip; the big text stretched about the grid's centre (or on its
// flight to its target); and the portal: the old backdrop, a window opening
// onto the new board's backdrop as it zooms out, ringed by fire.

#include "source/board/EffectOverlay.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"
#include "source/board/CBoardLmx2.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

// In this game mode an open tip gets no pointer.
constexpr int kOneMinuteMode = 9;
// Draw queues the portal under this number and DrawOverlay answers to it, so both must use the
// same constant.
constexpr int kPortalOverlayPriority = 0;

// True only when at least one pause is held and the two counts are equal. With two pauses of which
// one is visible, the counts differ and the overlay still draws.
bool PausedAway(const Board& board) { return board.mPauseCount > 0 && board.mPauseCount == board.mVisiblePauseCount; }

} // namespace

// A board that is paused away suppresses the portal along with the text and gems, but with no
// board at all the portal can still draw, over the old backdrop alone.
void EffectOverlay::Draw(Graphics* g) {
    Board* board = mHost->CurrentBoard();
    if (board && PausedAway(*board))
        return;
    if (board) {
        DrawBoardLayers(g, *board);
        DrawText(g, *board);
    }
    if (!mPortalActive)
        return;
    // The screens the portal opens from (the main menu among them) lie
    // above the overlay and are still leaving: the portal draws after all
    // of them.
    if (mWidgetManager)
        DeferOverlay(kPortalOverlayPriority);
    else
        DrawPortal(g, board);
}

// Runs later than Draw, so it checks the portal flag and asks for the current board again instead
// of relying on what Draw saw.
void EffectOverlay::DrawOverlay(Graphics* g, int priority) {
    if (priority == kPortalOverlayPriority && mPortalActive)
        DrawPortal(g, mHost->CurrentBoard());
}

void EffectOverlay::DrawBoardLayers(Graphics* g, Board& board) {
    // The flying gems and the tip belong to this board class alone; for any other board the cast
    // gives null and nothing is drawn here.
    auto* classic = dynamic_cast<CBoardLmx2*>(&board);
    if (!classic)
        return;
    // The gems bursting off at a game's end fly over every screen.
    if (classic->mGemsFlying)
        classic->DrawBoard(g, true, false);
    if (!classic->mTipGem || classic->mServices.GameMode() == kOneMinuteMode)
        return;
    // mTipTicks serves as an angle in radians: b swings smoothly from 0 to 1 and back. At b = 0.5
    // the arrow sits 5 pixels lower and its glow has alpha 127, so the glow is brightest at the
    // lowest point.
    const float b = (1 - std::cos(board.mTipTicks)) / 2;
    const int x = board.mGridRect.mX + static_cast<int>(classic->mTipGem->mX);
    const int y = board.mGridRect.mY + static_cast<int>(classic->mTipGem->mY);
    g->DrawImage(IMAGE_HELP_ARROW, x - 3, y - 23 + static_cast<int>(10 * b));
    g->SetDrawMode(DRAW_MODE_ADDITIVE);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(255 * b)));
    g->DrawImage(IMAGE_HELP_INDICATOR_ARROW, x + 11, y - 13 + static_cast<int>(10 * b), TRect<int>(0, 0, 19, 19));
    g->SetColorizeImages(false);
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

void EffectOverlay::DrawText(Graphics* g, Board& board) {
    // The text keeps its state but stays undrawn unless the board is appearing or fully shown.
    if (!mTextActive || (board.mShowState != Board::SHOW_SHOWING && board.mShowState != Board::SHOW_SHOWN))
        return;
    float x = static_cast<float>(board.mGridRect.mX + board.mGridRect.mWidth / 2);
    float y = static_cast<float>(board.mGridRect.mY + board.mGridRect.mHeight / 2);
    // The flight runs in a straight line from the grid's centre. From x = 160 to a target of 40,
    // tick 5 of 20 gives f = 0.25 and x = 130. Testing mMoveTicks first keeps the division from
    // meeting zero.
    if (mTextKind == TEXT_MOVING && mMoveTick > 0 && mMoveTicks > 0) {
        const float f = static_cast<float>(mMoveTick) / static_cast<float>(mMoveTicks);
        x += (static_cast<float>(mMoveTargetX) - x) * f;
        y += (static_cast<float>(mMoveTargetY) - y) * f;
    }
    const float s = mTextScale * (mWidth > mHeight ? 0.8f : 0.67f);
    // A positive stretch widens the text while flattening it, a negative one does the reverse.
    // With a text 200 wide, scale 1, stretch 0.1 and a landscape screen, w is (200 + 78) * 0.8 =
    // 222 and h is (46 - 8.28) * 0.8 = 30.
    const float w = (static_cast<float>(mTextWidth) + mStretch * static_cast<float>(mTextWidth) * 3.9f) * s;
    const float h = (kTextImageHeight - mStretch * kTextImageHeight * 1.8f) * s;
    // A stretch above about 0.56 would make the height negative, so the text never gets flatter
    // than 6 pixels, with a matching half of 3 to stay centred.
    const int height = h < 6 ? 6 : static_cast<int>(h);
    const int half = h < 6 ? 3 : static_cast<int>(h / 2);
    g->SetFastStretch(false);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, std::clamp(static_cast<int>(255 * mTextAlpha), 0, 255)));
    // Only the first mTextWidth columns of the image hold the current text, so the source stops
    // there.
    g->DrawImage(mTextImage,
                 TRect<int>(static_cast<int>(x) - static_cast<int>(w / 2), static_cast<int>(y) - half,
                            static_cast<int>(w), height),
                 TRect<int>(0, 0, mTextWidth, kTextImageHeight));
    g->SetColorizeImages(false);
}

void EffectOverlay::DrawPortal(Graphics* g, Board* board) {
    const bool landscape = mWidth > mHeight;
    const float p = mPortalProgress;
    Image* old = static_cast<Image*>(mPortalImage);
    if (!old)
        old = landscape ? IMAGE_MAINMENU_BKG_LANDSCAPE : IMAGE_MAINMENU_BKG_PORTRAIT;
    g->DrawImage(old, 0, 0);

    // The size grows with the square of the progress, slowly at first. In landscape, p = 0.5 gives
    // 484 for the ring and 484 / 2.72 = 177 for the window's side.
    const int size = static_cast<int>((landscape ? 480 : 320) * (4 * p * p + 0.01f));
    const int cx = mWidth / 2, cy = mHeight / 2;
    const int side = static_cast<int>(size / 2.72);
    const int left = std::max(0, cx - side / 2), top = std::max(0, cy - side / 2);
    // Adding the whole side to the unclamped left edge keeps an odd size exact: 177 reaches 88
    // pixels left of the centre and 89 right.
    const int right = std::min(mWidth, cx - side / 2 + side), bottom = std::min(mHeight, cy - side / 2 + side);
    BoardServices* services = board ? &board->Host() : nullptr;
    Image* fresh =
        services && services->HasBackgroundImages() ? static_cast<Image*>(services->GetBackgroundImage()) : nullptr;
    if (fresh && right > left && bottom > top) {
        // The window shows the new backdrop scaled about the centre.
        const float zoom = 1 / std::min(p + 0.25f, 1.0f);
        // The zoom falls from 4 at the start to 1 from p = 0.75 on. At p = 0.5 it is 1.33, so a
        // window 177 wide starting 88 left of a centre at 240 reads 236 pixels from x = 122.
        const int sx = static_cast<int>(cx - (cx - left) * zoom);
        const int sy = static_cast<int>(cy - (cy - top) * zoom);
        const int sw = static_cast<int>((right - left) * zoom);
        const int sh = static_cast<int>((bottom - top) * zoom);
        // Early on the zoomed rectangle can be larger than the backdrop; these limits keep the
        // read inside the image.
        const TRect<int> source(std::max(0, sx), std::max(0, sy), std::min(sw, fresh->GetWidth() - std::max(0, sx)),
                                std::min(sh, fresh->GetHeight() - std::max(0, sy)));
        g->SetFastStretch(false);
        g->DrawImage(fresh, TRect<int>(left, top, right - left, bottom - top), source);
    }
    if (p < 1) {
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetFastStretch(false);
        const int ring = size;
        if (IMAGE_FIRE_RING) {
            // Each cel lasts two updates, so the ten cels repeat every 20: update 47 shows cel 3.
            const int cel = (mUpdateCount / 2) % 10;
            const int cw = IMAGE_FIRE_RING->GetCelWidth(), ch = IMAGE_FIRE_RING->GetCelHeight();
            const int columns = Image::GridCount(IMAGE_FIRE_RING->mNumCols);
            g->DrawImage(IMAGE_FIRE_RING, TRect<int>(cx - ring / 2, cy - ring / 2, ring, ring),
                         TRect<int>((cel % columns) * cw, (cel / columns) * ch, cw, ch));
        }
    }
    // Later drawing gets fast stretching and normal blending back, whichever branches above ran.
    g->SetFastStretch(true);
    g->SetDrawMode(DRAW_MODE_NORMAL);
}

} // namespace Nuzo
