// The Vevarez prestige, the finale of a game with the Vevarez Iriri after its
// seventh explosion: the vevarez appears from a white flash, a burn-up bonus
// is added, the vevarez burns away while prize feathers rise, Winky rises
// from the ashes, catches the winning feather and winks, and a top prize
// sends its coins flying to the counter. The feathers' amounts and the
// winner come from the service's payout table, or from the local table when
// the service has none or names a winner that no feather carries. The catch
// has a time limit, so the game always ends and reports.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "Resources/Resources.h"
#include "source/board/Board.h"
#include "source/turbo/CBoardLmx3.h"
#include "source/turbo/TurboDrawHelpers.h"
#include "source/turbo/TurboImages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Nuzo {

namespace {

// The local payout table, in rising order; CreateFeathers treats index 5 as the top prize.
constexpr int kFeatherAmounts[6] = {1000, 5000, 15000, 25000, 40000, 100000};
// The moving text in UpdateVevarezPristige spells this amount out, so the two must change
// together.
constexpr int kBurnUpBonus = 5000;
constexpr int kStateTicks = 200;
constexpr int kCoinTicks = 300;
constexpr double kTurn = 6.283185307179586;

int ScreenWidth(bool landscape) { return landscape ? 480 : 320; }
int ScreenHeight(bool landscape) { return landscape ? 320 : 480; }

// Where the feathers start rising: a little above the grid's middle.
double FeatherStartY() { return 160 - (HeightOf(IMAGE_VEVAREZ_PRESTIGE) >> 4); }

// Lifts every fire by 1.65 pixels an update and flickers its alpha from 0.55 up to 0.79. A timer
// reset to 10 lets 11 updates pass before the next of the five frames.
void MoveFires(std::list<CBoardLmx3::Fire>& fires) {
    for (CBoardLmx3::Fire& fire : fires) {
        fire.mY -= 1.65;
        fire.mAlpha = 0.55f + static_cast<float>(CosmeticRand() % 25) / 100;
        const int t = fire.mTimer--;
        if (t < 1) {
            fire.mTimer = 10;
            fire.mFrame = fire.mFrame < 4 ? fire.mFrame + 1 : 0;
        }
    }
}

void LogMissingWinner(const std::vector<CBoardLmx3::Feather>& feathers, const std::vector<std::string>& ids,
                      const std::string& winner) {
    std::string text = "NO WINNING FEATHER DETECTED.  PRINTING OUT INFO:\n";
    char line[160];
    for (const CBoardLmx3::Feather& feather : feathers) {
        std::snprintf(line, sizeof line, "Feather amount:%d\nFeather caught:%d\n\n\n", feather.mAmount,
                      feather.mCaught ? 1 : 0);
        text += line;
    }
    std::snprintf(line, sizeof line, "FEATHER IDs FROM SERVER, %d:\n", static_cast<int>(ids.size()));
    text += line;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::snprintf(line, sizeof line, "%d FEATHER IDs IS ", static_cast<int>(i));
        // The id is appended outside the fixed buffer, so a long one is not cut short.
        text += line + ids[i] + "\n";
    }
    text += "THE WINNER SHOULD BE:" + winner + "\n";
    QokLogger::Log(__LINE__, "CreateFeathers", text);
}

} // namespace

// Enters state 0 with a full timer; UpdateVevarezPristige carries the sequence on from there.
void CBoardLmx3::StartPrestige() {
    mServices.PlaySample(SOUND_PRISTIGE_FULL);
    mBoostsActive &= ~(1u << RARE_VEVAREZ);
    mPrestigeState = 0;
    mPrestigeTimer = kStateTicks;
    mWinkScale = 0;
    mPrestigeShown = true;
    CreateRainbow(160, 160, true);
}

// A state machine advanced once an update. The shared timer drops after the switch, so a state
// that sets it sees one less on its successor's first update.
void CBoardLmx3::UpdateVevarezPristige() {
    int done = 0;
    switch (mPrestigeState) {
    case 0:
        if (mUpdateCnt % 50 == 0)
            CreateRainbow(160, 160, true);
        mVevarezBurn = 1;
        // The flash grows as the timer falls: with 50 ticks left it is 1 - 50 / 200 = 0.75.
        mPrestigeFlash = 1 - static_cast<float>(mPrestigeTimer) / kStateTicks;
        if (mPrestigeTimer < 1) {
            mPrestigeState = 1;
            mPrestigeTimer = kStateTicks;
        }
        break;
    case 1:
        // State 0 sets 200 and the decrement below makes it 199, so this matches exactly once, on
        // the first update of state 1.
        if (mPrestigeTimer == kStateTicks - 1) {
            wchar_t text[64];
            std::swprintf(text, 64, L"Burn Up Bonus 5,000 x%d", mPointMultiplier);
            mServices.DoMovingText(text, 80, 40, 80, 66, 30, Color(255, 255, 0), FONT_BIG_TEXT);
        }
        if (mPrestigeTimer < 1) {
            mPoints += kBurnUpBonus * mPointMultiplier;
            // The list must be empty here so that CreateFire places its first fire on the burn
            // line, and it must be filled again before state 2, where an empty list would count as
            // all fires gone.
            mFires.clear();
            mBeakOpen = false;
            CreateFeathers();
            CreateFire(10);
            mServices.PlaySample(SOUND_VEVAREZ_BABY);
            mPrestigeState = 2;
        }
        break;
    case 2: {
        UpdateFeathers(done);
        MoveFires(mFires);
        // The burn takes about 200 updates to fall from 1 to 0, and a pair of fires is added for
        // each 0.05 burnt, roughly every tenth update.
        mVevarezBurn = std::max(mVevarezBurn - 0.005f, 0.0f);
        if (mPrevBurnRate - mVevarezBurn >= 0.05f) {
            CreateFire(2);
            mPrevBurnRate = mVevarezBurn;
        }
        const float top = -static_cast<float>(HeightOf(IMAGE_VEVAREZ_FIRE1));
        const bool firesGone = std::all_of(mFires.begin(), mFires.end(), [top](const Fire& f) { return f.mY < top; });
        // `done` counts the feathers that turned on this very update or have dropped out below.
        // Fires leaving the top of the screen end the state as well, so it does not depend on the
        // feathers alone.
        if (done == static_cast<int>(mFeathers.size()) || firesGone) {
            mPrestigeState = 3;
            mPrevBurnRate = 1.0f;
            mWinkyRise = 0;
        }
        break;
    }
    case 3:
        UpdateFeathers(done);
        MoveFires(mFires);
        mVevarezBurn = std::max(mVevarezBurn - 0.005f, 0.0f);
        mWinkyRise = std::min(mWinkyRise + 0.005f, 1.0f);
        if (mWinkyRise >= 1) {
            mPrestigeState = 4;
            // From here the timer is the limit for the catch, not the length of an animation.
            mPrestigeTimer = kCatchTimeLimit;
        }
        break;
    case 4:
        // UpdateFeathers stands first in the test so that it runs even on the update where time is
        // up.
        if (UpdateFeathers(done) || mPrestigeTimer < 1) {
            if (mPrestigeTimer < 1)
                QokLogger::Warn(__LINE__, "UpdateVevarezPristige", "The winning feather was not caught in time");
            // Whatever was not caught stops where it is.
            for (Feather& feather : mFeathers)
                if (feather.mCaught)
                    feather.mVelY = feather.mVelX = feather.mRotation = 0;
            mBeakOpen = false;
            mPrestigeState = 5;
            mWinkScaleOffset = 1.0f;
            mWinkDelay = 30;
        }
        break;
    case 5:
        UpdateFeathers(done);
        // After the delay the scale climbs by 0.05 to 1.2, the sign flips there, and it shrinks
        // back to 0. The state ends only on the way down.
        if (--mWinkDelay < 1) {
            mWinkScale += 0.05f * mWinkScaleOffset;
            if (mWinkScale >= 1.2f) {
                mServices.PlaySample(SOUND_VEVAREZ_WINK);
                mWinkScale = 1.2f;
                mWinkScaleOffset = -1;
            }
            if (mWinkScale < 0)
                mWinkScale = 0;
            if (mWinkScale <= 0 && mWinkScaleOffset < 0) {
                // Only the top prize goes on to the coin flights; any other prize ends the
                // prestige here.
                mPrestigeState = mTopPrizeWon ? 6 : PRESTIGE_IDLE;
                mVevarezIririInPlay = mTopPrizeWon;
                mPrestigeTimer = kCoinTicks;
            }
        }
        break;
    case 6:
        UpdateFeathers(done);
        // Each volley sends four coins and takes four steps off the amount. For 100000 the step is
        // 5000, so five volleys empty it. Small amounts may pass below 0, hence the test for more
        // than 0.
        if (mEndTimer == 0 && mFeatherCoins > 0) {
            const bool landscape = mServices.IsLandscape();
            const double r = std::max(ScreenWidth(landscape), ScreenHeight(landscape));
            const double cx = landscape ? -81 : 150;
            const double cy = landscape ? 220 : 375;
            for (int step : {391, 782, 1173, 1564}) {
                // Steps are fractions of a 4096-part turn, measured around (cx, cy) with the
                // longer screen side as radius. In portrait, 391 gives about 34 degrees and a
                // start near x = -246, y = 104.
                const double a = step * kTurn / 4096;
                const auto x = static_cast<int16_t>(cx - r * std::cos(a));
                const auto y = static_cast<int16_t>(cy - r * std::sin(a));
                // The position is stored with y before x.
                mCoinFlies.push_back({0.0f, {y, x}});
                mFeatherCoins -= mFeatherCoinStep;
            }
            mEndTimer = 10;
            mCoinFlyActive = true;
        }
        // The state ends on the timer even if coins are left to send.
        if (mPrestigeTimer < 1) {
            mPrestigeState = PRESTIGE_IDLE;
            mVevarezIririInPlay = false;
        }
        break;
    default:
        break;
    }
    --mPrestigeTimer;
}

// Builds the feathers from the service's table and falls back on the local one when no winner
// could be placed. Either way exactly one feather ends up marked as the winner.
void CBoardLmx3::CreateFeathers() {
    mFeathers.clear();
    mTopPrizeWon = false;
    TurboOnline& online = mServices.Online();
    const std::vector<std::string> ids = online.GetPayoutTableIDs();
    const std::string winner = online.GetVevarezWinner();
    const bool landscape = mServices.IsLandscape();
    const int w = ScreenWidth(landscape);
    mFeatherDraws.clear();
    // Each cosmetic draw is recorded in mFeatherDraws in the order made. A losing feather takes
    // five, one a statement, and the winner takes none, so moving or adding a draw changes the
    // recorded sequence.
    auto draw = [this] {
        mFeatherDraws.push_back(CosmeticRand());
        return mFeatherDraws.back();
    };
    auto addFeather = [&](int amount, bool isWinner, bool swingRight) {
        Feather f;
        f.mY = FeatherStartY();
        f.mAmount = amount;
        if (isWinner) {
            f.mX = 160 - static_cast<int>(WidthOf(IMAGE_VEVAREZ_FEATHER_GOLD) * 1.2) / 4;
            f.mScale = 1.2f;
            f.mVelX = -0.6f;
            f.mSwingRight = true;
            f.mMaxX = static_cast<float>(f.mX + (w >> 2));
            f.mMinX = static_cast<float>(f.mX - (w >> 2));
            // Set at creation, long before the beak closes: it marks the winning feather, and
            // UpdateFeathers uses it to tell which one to steer to the beak.
            f.mCaught = true;
            mFeatherCoins = amount;
            // At least one coin a flight, so the flights come to an end.
            mFeatherCoinStep = std::max(amount / 20, 1);
        } else {
            // Keeps a sixteenth of the width free at both sides: at 320 wide, x runs from 20 to
            // 299.
            f.mX = (w >> 4) + draw() % (w - 2 * (w >> 4));
            f.mVelX = draw() % 2 == 0 ? 0.6f : -0.6f;
            f.mScale = 0.6f + static_cast<float>(draw() % 4) / 20;
            // At a width of 320 the right limit lies 80 to 119 pixels from the start; the left one
            // has its own draw of the same range.
            f.mMaxX = static_cast<float>(f.mX + draw() % (w >> 3) + (w >> 2));
            f.mMinX = static_cast<float>(f.mX - draw() % (w >> 3) - (w >> 2));
            f.mSwingRight = swingRight;
        }
        mFeathers.push_back(f);
    };
    bool winnerPlaced = false;
    if (!ids.empty() && !winner.empty()) {
        // The top prize is the id that equals the number of ids: with six entries, the winner "6".
        const std::string topPrize = std::to_string(ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // A payout of nothing, or a nonsensical negative one, is no feather.
            const int amount = online.GetVevarezPayoutAmountByID(ids[i]);
            if (amount <= 0)
                continue;
            // If the winning id occurs twice, only its first feather with a payout is the winner;
            // the other is an ordinary one.
            const bool isWinner = ids[i] == winner && !winnerPlaced;
            if (isWinner)
                mTopPrizeWon = winner == topPrize;
            winnerPlaced |= isWinner;
            addFeather(amount, isWinner, i % 2 == 0);
        }
        if (!winnerPlaced) {
            LogMissingWinner(mFeathers, ids, winner);
            // The feathers built so far are dropped, or the local table would be added to them.
            mFeathers.clear();
        }
    }
    if (winnerPlaced)
        return;
    // The local table, with the winner drawn by the game's generator.
    const int pick = static_cast<int>(mRand.Next() % 6);
    // The last entry, 100000, is the top prize here. The generator is advanced only when this
    // fallback is used.
    mTopPrizeWon = pick == 5;
    for (int i = 0; i < 6; ++i)
        addFeather(kFeatherAmounts[i], i == pick, i % 2 == 0);
}

// The first fire of an empty list sits at the middle, on the burn line. Later ones attach to the
// ends, odd ones on the left and even ones on the right, each a quarter width out and slightly
// higher than its neighbour. Ten on an empty list put five left and four right of the middle.
void CBoardLmx3::CreateFire(const int& count) {
    const int w = WidthOf(IMAGE_VEVAREZ_FIRE1);
    const int h = HeightOf(IMAGE_VEVAREZ_FIRE1);
    const double length = HeightOf(IMAGE_VEVAREZ_PRESTIGE);
    const double bottom = static_cast<int>(length) / 2 + 160;
    for (int i = 0; i < count; ++i) {
        Fire fire;
        fire.mFrame = CosmeticRand() % 5;
        if (mFires.empty()) {
            fire.mX = 160 - w / 2;
            // The line climbs as the burn falls: with a length of 200 and a burn of 0.75 it lies
            // 50 pixels above the bottom edge.
            fire.mY = bottom - (1 - mVevarezBurn) * length - h;
            mFires.push_back(fire);
        } else if (i % 2 == 1) {
            fire.mX = mFires.front().mX - (w >> 2);
            fire.mY = mFires.front().mY - (w >> 4);
            mFires.push_front(fire);
        } else {
            fire.mX = mFires.back().mX + (w >> 2);
            fire.mY = mFires.back().mY - (w >> 4);
            mFires.push_back(fire);
        }
    }
}

void CBoardLmx3::UpdateBeak() {
    const int k = -(WidthOf(IMAGE_ASH_FRONT) / 2);
    // At a rise of 0 Winky's top lies on the lower screen edge, given relative to the grid; at 1
    // it stands 1.2 body heights above it.
    const int top = (ScreenHeight(mServices.IsLandscape()) - mGridRect.mY) -
                    static_cast<int>(HeightOf(IMAGE_WINKY_BODY) * 1.2 * mWinkyRise);
    mWinkyTop = top;
    mBeakX = k + 279;
    mBeakY = top + 42;
}

// Moves all feathers one update and returns true while the winning one is at the beak. The sign of
// mVelY tells the phases apart: negative rises and fades in, anything else falls and sways. `done`
// is counted afresh on each call.
bool CBoardLmx3::UpdateFeathers(int& done) {
    // The beak is placed first because the turn and the catch below both use its position.
    UpdateBeak();
    done = 0;
    bool result = false;
    const int h = ScreenHeight(mServices.IsLandscape());
    const double bottom = h + (h >> 3);
    for (Feather& f : mFeathers) {
        f.mY += f.mVelY;
        if (f.mVelY < 0) {
            f.mAlpha = std::min(f.mAlpha + 0.005f, 1.0f);
            f.mRotation += f.mSwingRight ? 0.004f : -0.004f;
            // The turn comes a quarter of the screen height above the top, at -120 for 480, out of
            // sight. There the winner is moved over the beak, while the others fall from where
            // they are.
            if (f.mY < -(h >> 2)) {
                f.mAlpha = 1;
                f.mVelY = 1;
                f.mRotation = 0;
                ++done;
                if (f.mCaught) {
                    f.mX = mBeakX;
                    f.mY = -2 * HeightOf(IMAGE_VEVAREZ_FEATHER_GOLD);
                }
            }
            continue;
        }
        f.mX += f.mVelX;
        if (f.mVelX != 0) {
            f.mRotation += f.mVelX > 0 ? 0.0045f : -0.0045f;
            if (f.mX >= f.mMaxX || f.mX <= f.mMinX)
                f.mVelX = -f.mVelX;
        }
        if (f.mCaught) {
            const double dx = f.mX - mBeakX, dy = f.mY - mBeakY;
            // Opens the beak within 80 pixels, compared as squares (80 * 80 = 6400) to spare the
            // root.
            if (dx * dx + dy * dy <= 6400)
                mBeakOpen = true;
            // Only the height decides the catch, and a feather already below the beak counts too,
            // so a sideways sway cannot make it miss.
            if (std::abs(static_cast<int>(f.mY) - mBeakY) <= HeightOf(IMAGE_WINKY_BEAK_CLOSE) || f.mY > mBeakY) {
                // The test above stays true for a feather that has been stopped, so the speed
                // check keeps the sound to one play.
                if (f.mVelY != 0)
                    mServices.PlaySample(SOUND_VEVAREZ_CATCH);
                mBeakOpen = false;
                f.mVelY = f.mVelX = f.mRotation = 0;
                result = true;
                continue;
            }
        } else {
            f.mAlpha = std::max(f.mAlpha - 0.003f, 0.0f);
        }
        if (f.mY > bottom)
            ++done;
    }
    return result;
}

} // namespace Nuzo
