// The help screen's pictures: the gem diagrams with their swap, match and
// special gem, the rows of pictures, and the captions.

#include "source/screens/HelpScreen.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/board/GemImages.h"
#include "source/interface/FancyTextWidget.h"
#include "source/turbo/TurboImages.h"

#include <algorithm>
#include <cmath>

namespace Nuzo {

namespace {

// What a gem of a diagram does while the panel plays.
enum Role { STILL, MATCHED, DOWN, DOWN_MATCHED, UP_MATCHED, RISING, RISING_FADING, SPECIAL, SLIDE_RIGHT, SLIDE_LEFT,
            NONE };
// The colour is an index for GemImage and GemShrinkImage. It is not read for NONE and SPECIAL
// cells, which hold 0 there.
struct Cell {
    int colour;
    Role role;
};
// swapColumn is the column whose gems in the first two rows change places; -1 stands for a
// sideways swap of the first two gems of the top row. Cells left out of a row are zero, which
// means a STILL gem of colour 0, so a row shorter than five has to end with NONE.
struct Diagram {
    int swapColumn;
    Cell rows[3][5];
};

// Rows of the diagrams, left to right; NONE ends a row.
const Diagram* DiagramOf(int panel) {
    // The 3 goes down and the 2 below it comes up, which makes the top row 2 2 2.
    static const Diagram swap = {1, {{{2, MATCHED}, {3, DOWN}, {2, MATCHED}, {0, NONE}},
                                     {{0, STILL}, {2, UP_MATCHED}, {4, STILL}, {0, NONE}},
                                     {{0, NONE}}}};
    // Here the gem going down matches as well: the swap makes 2 2 2 above and 3 3 3 below, and all
    // six gems shrink.
    static const Diagram multiple = {1, {{{2, MATCHED}, {3, DOWN_MATCHED}, {2, MATCHED}, {0, NONE}},
                                         {{3, MATCHED}, {2, UP_MATCHED}, {3, MATCHED}, {0, NONE}},
                                         {{0, NONE}}}};
    // The rising 2 completes four in a row. It keeps its full size while the others shrink,
    // because DrawSpecial lays the special effect over it.
    static const Diagram power = {1, {{{2, MATCHED}, {3, DOWN}, {2, MATCHED}, {2, MATCHED}, {0, NONE}},
                                      {{0, STILL}, {2, RISING}, {4, STILL}, {0, STILL}, {0, NONE}},
                                      {{0, NONE}}}};
    // The rising 2 completes five in a row and shrinks away while DrawSpecial brings in the
    // picture that takes its place.
    static const Diagram hyper = {2, {{{2, MATCHED}, {2, MATCHED}, {3, DOWN}, {2, MATCHED}, {2, MATCHED}},
                                      {{4, STILL}, {0, STILL}, {2, RISING_FADING}, {4, STILL}, {0, STILL}},
                                      {{0, NONE}}}};
    // The SPECIAL cell marks where the rising gem starts. The cell loop skips it and DrawSpecial
    // draws it with its own pictures.
    static const Diagram multiplier = {1, {{{2, MATCHED}, {3, DOWN}, {2, MATCHED}, {0, NONE}},
                                           {{0, STILL}, {0, SPECIAL}, {4, STILL}, {0, NONE}},
                                           {{0, NONE}}}};
    static const Diagram coin = {1, {{{0, MATCHED}, {3, DOWN}, {0, MATCHED}, {0, NONE}},
                                     {{0, STILL}, {0, SPECIAL}, {4, STILL}, {0, NONE}},
                                     {{0, NONE}}}};
    // The 2 at the left changes places with the 3 beside it. Columns 1 to 3 of the top row are
    // then all 2, and so are all three rows of column 1, which makes a T.
    static const Diagram star = {-1, {{{2, SLIDE_RIGHT}, {3, SLIDE_LEFT}, {2, MATCHED}, {2, MATCHED}, {0, NONE}},
                                      {{0, STILL}, {2, MATCHED}, {4, STILL}, {0, STILL}, {0, NONE}},
                                      {{4, STILL}, {2, MATCHED}, {0, STILL}, {4, STILL}, {0, NONE}}}};
    switch (panel) {
    case 0:
    case 4: return &swap;
    case 1: return &multiple;
    case 2: return &power;
    case 3: return &hyper;
    case 6: return &multiplier;
    case 7: return &coin;
    case 9: return &star;
    // DrawPanel takes null as the sign to draw pictures instead of a diagram.
    default: return nullptr;
    }
}

const wchar_t* Caption(int panel, bool wide) {
    switch (panel) {
    case 0: return L"SWAP ADJACENT GEMS\nTO MAKE SETS OF 3.";
    case 1: return L"CLEAR MULTIPLE SETS FOR EXTRA POINTS.";
    case 2: return L"4 GEMS WILL CREATE A POWER GEM.";
    case 3: return L"5 GEMS WILL CREATE A HYPERCUBE.";
    case 4: return L"VIDEZIDUR TURBO IS A FAST-PACED GAME.  SCORE AS MANY POINTS AS YOU CAN IN ONE MINUTE!";
    case 5: return L"LOG IN TO FACEBOOK TO COMPETE AGAINST YOUR FRIENDS IN WEEKLY TOURNAMENTS!";
    case 6: return L"MATCH MULTIPLIER GEMS TO INCREASE YOUR SCORE MULTIPLIER.";
    case 7: return L"MATCH COIN GEMS TO EARN COINS.";
    case 8: return L"BUY BOOSTS WITH COINS TO ENHANCE YOUR GAME!";
    case 9: return wide ? L"T AND L MATCHES WILL CREATE\nA STAR GEM." : L"T AND L MATCHES WILL CREATE A STAR GEM.";
    case 10: return L"Buy Coins right from your iPhone/iPad/iPod Touch.  Access the Coin store to add more Coins.";
    case 11:
        return L"Our new Boost menu will help you keep track of your active Boosts. Auto-renew your 3 favorite Boosts "
               L"by checking the Boost Auto-Renew checkbox in the Options menu.";
    case 12: return L"Check out the new Turbo backgrounds and art!";
    case 13: return L"HARVEST ONE OF THESE POWERFUL RARE GEMS TO CLIMB TO THE TOP OF YOUR LEADERBOARD!";
    default: return L"";
    }
}

int WidthOf(Image* image) { return image != nullptr ? image->GetWidth() : 0; }

// Images in a row, each gap pixels right of the previous one's right edge.
void DrawRow(Graphics* g, std::initializer_list<Image*> images, int x, int y, int gap) {
    // A missing image still moves x on by the gap, though not by a width, so the images after it
    // shift left.
    for (Image* image : images) {
        if (image != nullptr) g->DrawImage(image, x, y);
        x += WidthOf(image) + gap;
    }
}

} // namespace

// Combines the fades of the panel and of the screen with the element's own. With the panel at 0.5,
// the screen at 1 and extra at 0.5 the alpha is 63, the fraction being dropped.
int HelpScreen::Faded(float extra) const {
    return static_cast<int>(mPanelAlpha * 255.0f * mScreenAlpha * extra);
}

// Life 1 shows the whole gem and anything lower picks a cel of the shrinking gem. Life 0.5 gives
// frame 3 and so cel 2, and life 0 gives frame 7, which draws nothing.
void HelpScreen::DrawGem(Graphics* g, int x, int y, int colour, float life) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, Faded(1.0f)));
    const int frame = static_cast<int>((1.0 - life) * 7.0);
    if (frame == 0) {
        if (Image* gem = GemImage(colour)) g->DrawImage(gem, x, y, TRect<int>(0, 0, 40, 40));
    } else if (frame <= 6) {
        if (Image* shrink = GemShrinkImage(colour)) g->DrawImageCel(shrink, x, y, frame - 1);
    }
    g->SetColorizeImages(false);
}

// The sine of mSwapAngle is the share of the way travelled: at 0 the gem is at home, at a quarter
// turn it has moved by the whole dx and dy. With dy = 40 and a sine of 0.5 it is 20 pixels down.
// The selection frame uses the same position and so travels with the gem.
void HelpScreen::DrawSwapGem(Graphics* g, int x, int y, int dx, int dy, int colour, float life, float select) {
    const float s = std::sin(mSwapAngle);
    const int px = x + static_cast<int>(static_cast<float>(dx) * s), py = y + static_cast<int>(static_cast<float>(dy) * s);
    DrawGem(g, px, py, colour, life);
    if (IMAGE_SELECT == nullptr) return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, Faded(select)));
    g->DrawImage(IMAGE_SELECT, px, py);
    g->SetColorizeImages(false);
}

// x and y are the arrow's centre, unlike the gem methods, which take the upper left corner.
void HelpScreen::DrawArrow(Graphics* g, int x, int y, Image* image) {
    if (image == nullptr) return;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, Faded(mArrowAlpha)));
    g->DrawImage(image, x - image->GetWidth() / 2, y - image->GetHeight() / 2);
    g->SetColorizeImages(false);
}

// The alpha is used as given, without Faded, so the caller has to multiply in the panel and screen
// fades.
void HelpScreen::DrawLaserGem(Graphics* g, int x, int y, int colour, float alpha) {
    // Each cel lasts ten updates. Both images share this counter but wrap at their own number of
    // cels.
    const int frame = mUpdateCount / 10;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, static_cast<int>(alpha * 255.0f)));
    if (Image* star = TurboStarGemImage(colour))
        g->DrawImageCel(star, x - 5, y - 5, frame % std::max(1, star->mNumCols * star->mNumRows));
    if (IMAGE_STAR_FRONT != nullptr) {
        // The sparkle leaves its last cel out; a one-cel image still has one to show.
        const int cels = std::max(1, IMAGE_STAR_FRONT->mNumCols * IMAGE_STAR_FRONT->mNumRows - 1);
        g->DrawImageCel(IMAGE_STAR_FRONT, x - 20, y - 22, frame % cels);
    }
    g->SetColorizeImages(false);
}

void HelpScreen::Draw(Graphics* g) {
    g->SetColor(Color(0, 0, 0, static_cast<int>(mScreenAlpha * 200.0f)));
    g->FillRect(0, 0, mWidth, mHeight);
    mTitle->Draw(g);
    // An index past the end of the list becomes -1, and then the dark cover and the title are all
    // that is drawn.
    const int panel = mPanelIndex < mPanels.size() ? mPanels[mPanelIndex] : -1;
    if (panel < 0) return;
    DrawPanel(g, panel);
    DrawCaption(g, panel);
}

// This test also protects DrawDiagram, which dereferences the result of DiagramOf without checking
// it.
void HelpScreen::DrawPanel(Graphics* g, int panel) {
    if (DiagramOf(panel) != nullptr) DrawDiagram(g, panel);
    else DrawPictures(g, panel);
}

void HelpScreen::DrawDiagram(Graphics* g, int panel) {
    const Diagram& diagram = *DiagramOf(panel);
    const float s = std::sin(mSwapAngle);
    // Matches the path DrawSwapGem gives a gem with dy = -40. It is worked out once here because
    // DrawSpecial needs the same height to keep its pictures on the rising gem.
    const int risingY = mRowY[1] - static_cast<int>(40.0f * s);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Cell cell = diagram.rows[row][col];
            if (cell.role == NONE) break;
            const int x = mColumnX[col], y = mRowY[row];
            switch (cell.role) {
            case STILL: DrawGem(g, x, y, cell.colour, 1.0f); break;
            case MATCHED: DrawGem(g, x, y, cell.colour, mMatchedLife); break;
            case DOWN: DrawSwapGem(g, x, y, 0, 40, cell.colour, 1.0f, mSecondSelectAlpha); break;
            case DOWN_MATCHED: DrawSwapGem(g, x, y, 0, 40, cell.colour, mMatchedLife, mSecondSelectAlpha); break;
            case UP_MATCHED: DrawSwapGem(g, x, y, 0, -40, cell.colour, mMatchedLife, mFirstSelectAlpha); break;
            case RISING: DrawSwapGem(g, x, risingY, 0, 0, cell.colour, 1.0f, mFirstSelectAlpha); break;
            case RISING_FADING:
                // One value drives both sides of the change: as mSpecialAlpha grows, this gem
                // shrinks and the picture in DrawSpecial appears.
                DrawSwapGem(g, x, risingY, 0, 0, cell.colour, 1.0f - mSpecialAlpha, mFirstSelectAlpha);
                break;
            case SLIDE_RIGHT:
                // The movement is already in x, hence the zero offsets. DrawSpecial computes the
                // same x for the star gem that replaces this one, so the two have to be changed
                // together.
                DrawSwapGem(g, mColumnX[0] + static_cast<int>(40.0f * s), y, 0, 0, cell.colour, 1.0f - mSpecialAlpha,
                            mFirstSelectAlpha);
                break;
            case SLIDE_LEFT: DrawSwapGem(g, x, y, -40, 0, cell.colour, 1.0f, mSecondSelectAlpha); break;
            default: break; // the special gem is drawn after the others
            }
        }
    }
    // Comes after the whole grid so that no gem covers the special one. The arrow follows and lies
    // on top of both.
    DrawSpecial(g, panel, risingY);
    // The 20 is half the 40-pixel gem. It centres the upward arrow on the column where the two
    // rows meet, and the sideways arrow on the top row where the two columns meet.
    if (diagram.swapColumn >= 0) DrawArrow(g, mColumnX[diagram.swapColumn] + 20, mRowY[1], IMAGE_ARROW_UP);
    else DrawArrow(g, mColumnX[1], mRowY[0] + 20, IMAGE_ARROW_RIGHT);
}

void HelpScreen::DrawSpecial(Graphics* g, int panel, int risingY) {
    const int x1 = mColumnX[1];
    // Used by the panels with a SPECIAL cell. Their rising gem does not pass through DrawSwapGem,
    // which gives the other rising gems their selection frame.
    auto select = [&] {
        if (IMAGE_SELECT == nullptr) return;
        g->SetColor(Color(255, 255, 255, Faded(mFirstSelectAlpha)));
        g->DrawImage(IMAGE_SELECT, x1, risingY);
    };
    g->SetColorizeImages(true);
    switch (panel) {
    case 2: {
        if (IMAGE_BIGSTAR == nullptr) break;
        // q falls from 1 to 0 and climbs back to 1 as mPulse goes from 0 to 1. The two stars get q
        // and 1 - q, so one brightens as the other dims while each turns by its own angle; at
        // mPulse 0.25 both have half of mSpecialAlpha.
        const float q = static_cast<float>(std::fabs(2.0 * mPulse - 1.0));
        g->SetDrawMode(DRAW_MODE_ADDITIVE);
        g->SetColor(Color(255, 255, 255, Faded(mSpecialAlpha * q)));
        g->DrawImageRotated(IMAGE_BIGSTAR, x1 - 9, risingY - 9, mSpin, nullptr);
        g->SetColor(Color(255, 255, 255, Faded(mSpecialAlpha * (1.0f - q))));
        g->DrawImageRotated(IMAGE_BIGSTAR, x1 - 9, risingY - 9, mCounterSpin, nullptr);
        // Without this reset everything drawn afterwards would be added to the picture as light
        // too.
        g->SetDrawMode(DRAW_MODE_NORMAL);
        break;
    }
    case 3:
        g->SetColor(Color(255, 255, 255, Faded(mSpecialAlpha)));
        // Twenty cels of six updates each, so the animation repeats every 120 updates.
        if (IMAGE_WILDCARD_DESTROYER != nullptr)
            g->DrawImageCel(IMAGE_WILDCARD_DESTROYER, mColumnX[2], risingY, (mUpdateCount / 6) % 20);
        break;
    case 6:
        // The gem is matched, but it fades by mMatchedLife where the ordinary gems go through
        // their shrinking cels.
        g->SetColor(Color(255, 255, 255, Faded(mMatchedLife)));
        if (IMAGE_GEM_MULTIPLIER2 != nullptr) g->DrawImage(IMAGE_GEM_MULTIPLIER2, x1 - 2, risingY - 2);
        if (IMAGE_MULTIPLIER2X != nullptr) g->DrawImage(IMAGE_MULTIPLIER2X, x1 + 8, risingY + 8);
        select();
        break;
    case 7: {
        g->SetColor(Color(255, 255, 255, Faded(mMatchedLife)));
        if (IMAGE_GEM0 != nullptr) g->DrawImageCel(IMAGE_GEM0, x1 - 2, risingY - 2, 0, 0);
        Image* coin = IMAGE_COIN;
        // Until the swap has reached its final angle the coin rests on the gem, and its cel and
        // offsets are put back for the next flight. mCoinAlpha is not touched in this branch.
        if (mSwapAngle < GEM_SWAP_ANGLE) {
            mCoinCel = 0;
            mCoinOffsetX = mCoinOffsetY = 0.0f;
        } else if (IMAGE_COIN_FLY != nullptr) {
            // The coin flies up one pixel per drawn frame.
            coin = IMAGE_COIN_FLY;
            const int columns = std::max(1, coin->mNumCols);
            // The fade also advances per drawn frame: from 1 the coin is gone after 67 draws.
            mCoinAlpha = std::max(0.0f, mCoinAlpha - 0.015f);
            mCoinOffsetX = -5.0f;
            mCoinOffsetY -= 1.0f;
            // The falling alpha doubles as the animation clock and runs through the columns five
            // times, backwards. With 10 columns, alpha 0.5 gives 25 and so cel 5, and alpha 0.25
            // gives 12 and so cel 2.
            mCoinCel = static_cast<int>(mCoinAlpha * 5.0f * static_cast<float>(columns)) % columns;
        }
        g->SetColor(Color(255, 255, 255, Faded(mCoinAlpha)));
        if (coin != nullptr)
            g->DrawImageCel(coin, static_cast<int>(static_cast<float>(x1 + 10) + mCoinOffsetX),
                            static_cast<int>(static_cast<float>(risingY + 10) + mCoinOffsetY), mCoinCel, 0);
        select();
        break;
    }
    case 9: {
        // DrawLaserGem turns colorizing on and off for itself.
        g->SetColorizeImages(false);
        const int slideX = mColumnX[0] + static_cast<int>(40.0f * std::sin(mSwapAngle));
        DrawLaserGem(g, slideX, mRowY[0], 2, mPanelAlpha * mScreenAlpha * mSpecialAlpha);
        break;
    }
    default: break;
    }
    g->SetColorizeImages(false);
}

void HelpScreen::DrawPictures(Graphics* g, int panel) {
    const int w = mWidth, half = mWidth >> 1, y0 = mRowY[0];
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, Faded(1.0f)));
    switch (panel) {
    case 5:
        if (IMAGE_TURBO_LOGO_HELP != nullptr)
            g->DrawImage(IMAGE_TURBO_LOGO_HELP, (w - IMAGE_TURBO_LOGO_HELP->GetWidth()) / 2, y0 - 4);
        break;
    case 8: {
        const int first = WidthOf(IMAGE_MYSTERY_GREEN);
        // The row is centred as five pictures of the first one's width with four gaps of 10. At a
        // width of 50 that makes 290, so it starts 145 left of the middle. The other rows below
        // follow the same sum with their own counts.
        DrawRow(g, {IMAGE_MYSTERY_GREEN, IMAGE_DETONATE_GREEN, IMAGE_SCRAMBLER_GREEN, IMAGE_5SECONDS_GREEN,
                    IMAGE_MULTIPLIER_GREEN},
                half - (5 * first + 40) / 2, y0 + 8, 10);
        break;
    }
    case 10: {
        Image* button = IMAGE_ADD_COINS_BIG_BUTTON_UNSELECTED;
        // On a wide screen the button goes halfway between the first two gem rows, otherwise level
        // with the first.
        const int y = mWidth > mHeight ? (mRowY[0] + mRowY[1]) / 2 : y0;
        if (button != nullptr) g->DrawImage(button, half - button->GetWidth() / 2, y);
        break;
    }
    case 12: {
        const int w0 = WidthOf(IMAGE_DEMO_BG0);
        DrawRow(g, {IMAGE_DEMO_BG0, IMAGE_DEMO_BG1, IMAGE_DEMO_BG2, IMAGE_DEMO_BG3}, half - (4 * w0 + 30) / 2, y0 + 8,
                10);
        break;
    }
    case 13: {
        const int first = WidthOf(IMAGE_BOOST_SCREEN_DAROZIDIR);
        DrawRow(g, {IMAGE_BOOST_SCREEN_DAROZIDIR, IMAGE_BOOST_SCREEN_DOZAZIZ, IMAGE_BOOST_SCREEN_IRIRI},
                half - (3 * first + 20) / 2, y0 + 8, 10);
        break;
    }
    // Panel 11 ends up here and shows its caption alone.
    default: break;
    }
    g->SetColorizeImages(false);
}

void HelpScreen::DrawCaption(Graphics* g, int panel) {
    if (FONT_TEXT == nullptr) return;
    g->SetFont(FONT_TEXT);
    g->SetColor(Color(255, 255, 255, Faded(1.0f)));
    // A screen wider than it is high counts as wide, which changes the line break in the caption
    // of panel 9.
    WriteWordWrapped(g, mTextRect, Caption(panel, mWidth > mHeight), -1, 0);
}

} // namespace Nuzo
