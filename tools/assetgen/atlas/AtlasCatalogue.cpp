/*
 * Holds the table of every sprite on the six generated atlas sheets, with its name, number, size,
 * cel grid, kind of art, variant, label and the reason for its size. Small constexpr builders turn
 * each row into an AtlasSprite, one array per sheet collects the rows, and kSheets ties each array
 * to its sheet. All of it is constant data with static storage, so the three functions at the end
 * hand out views and pointers that stay valid for the whole run. Nothing is drawn or placed here;
 * a row only describes what is wanted.
 */
#include "tools/assetgen/atlas/AtlasCatalogue.h"

#include <array>
#include <string_view>

#include "tools/assetgen/fonts/GlyphSheet.h"

// Sizes follow the game's drawing code where it fixes them (positions,
// offsets, cel counts); everything else is sized for its place on a 320 x 480
// screen and says so in its reason.

namespace AssetGen {
namespace {

// Builds a row for a picture that is a single cel, such as a button or a panel, so w and h are the
// size of the picture itself. It is constexpr because the sheet arrays are, which lets the whole
// catalogue be built at compile time. The label is an empty string, not null, for pictures without
// text. The last argument records why the size is what it is, so a change of size should come with
// a change of that text.
constexpr AtlasSprite S(const char* name, int number, int w, int h, Art art, int variant, const char* label,
                        const char* shows, const char* reason) {
    // The values are matched to the members by position, with the two ones standing for one row
    // and one column. Neighbouring members share types (number, width, height, rows and columns
    // are all given as int, and the last three are all text), so swapping two of them here would
    // still compile and would quietly change every row built this way. The pinned position and the
    // animation are not set here; At and Animated fill them in afterwards.
    return AtlasSprite{name, number, w, h, 1, 1, art, variant, label, shows, reason};
}

// Builds a row for a strip or grid of cels. Here w and h measure the whole grid, not one cel, and
// rows come before columns. IMAGE_GEM_LIGHTING is 360 by 280 with 7 rows and 9 columns, so a cel
// is 360 / 9 = 40 wide and 280 / 7 = 40 high. The division need not come out whole:
// IMAGE_EXPLOSION is 750 wide with 20 columns, which makes cels of 37.5 pixels. With one row and
// one column, as the lightning tiles have, the result is the same as from S.
constexpr AtlasSprite C(const char* name, int number, int w, int h, int rows, int cols, Art art, int variant,
                        const char* label, const char* shows, const char* reason) {
    // Uses the same member order as S, with the caller's grid in place of the two ones, so a new
    // member placed among these has to be added in both builders.
    return AtlasSprite{name, number, w, h, rows, cols, art, variant, label, shows, reason};
}

// Pins a sprite to a given place on its sheet, for the few images whose position matters as well
// as their size. It wraps a finished row and returns the changed copy, so it can go around S, C or
// another wrapper. A reason that says "fixed by the game" does not pin anything: IMAGE_GRID says
// so about its size and has no At. Only the coordinates given here do.
constexpr AtlasSprite At(AtlasSprite sprite, int x, int y) {
    // The coordinates are those of the sprite's top-left corner in sheet pixels. IMAGE_THROBBER at
    // (892, 197) measures 91 by 208, so it reaches x 983 and y 405, inside its 1024 by 1024 sheet.
    // Anyone who adds a pinned sprite or resizes one should do the same sum, and also check it
    // against the other pinned sprites of that sheet. IMAGE_SMALL_BUTTONS, for example, runs from
    // x 535 to 850 and from y 1 to 105, clear of the throbber.
    sprite.fixedX = x;
    sprite.fixedY = y;
    // The parameter is the function's own copy, so returning it leaves the row that was passed in
    // unchanged.
    return sprite;
}

// Marks a grid of cels as one that carries animation settings. IMAGE_THROBBER is the one row that
// uses it, with type 3 and frame delay 50 over its eight cels. It touches only the two animation
// members, and At touches only the two position members, so the wrappers can be nested in either
// order with the same result.
constexpr AtlasSprite Animated(AtlasSprite sprite, int type, int frameDelay) {
    // Both numbers are stored as they are given, with no range check, so a wrong type or delay
    // gets past the compiler.
    sprite.animType = type;
    sprite.frameDelay = frameDelay;
    return sprite;
}

// A font layer hosted on the atlas takes the size the font step gives it; an
// unknown one gets no size, which the layout and the tests refuse.
constexpr AtlasSprite FontLayer(const char* name, int number, const char* shows) {
    // Compares the text of the names through string_view, because comparing the two pointers would
    // not test whether the names are equal, and because string_view can do it at compile time. The
    // first layer with that name gives the width and height, so the catalogue follows the font
    // step's table without a second copy of the numbers. The name passed in must match imageId
    // exactly, including case.
    for (const AtlasFontLayer& layer : kAtlasFontLayers)
        if (std::string_view(layer.imageId) == name)
            return S(name, number, layer.width, layer.height, Art::FontLayer, 0, "", shows,
                     "the font step lays out the glyphs and fixes the size");
    // Reached when no layer carries the name, for example after a layer has been renamed in one
    // place only. The row is still built, with its name and number intact, so the 0 by 0 size can
    // be traced back to the sprite that caused it.
    return S(name, number, 0, 0, Art::FontLayer, 0, "", shows, "unknown font layer");
}

// Shared by the plain gem strips 1 to 6: 400 pixels over 10 columns gives 40 per cel, and the
// 320-pixel grid over 8 columns gives the same 40 for a board cell. Gem 0 has the same size but
// its own text, since it is also pinned on the sheet. The three rare-gem figures shown on the
// board use this text too. They are single 40 by 40 pictures, so only the part about the cell
// applies to them.
constexpr const char* kGemCels = "ten 40-pixel cels: the board's cell is 40 pixels";
// Shared by the seven vanishing strips, one per gem colour: 240 pixels over 6 columns gives 40 per
// cel. The cel is as large as the one in the plain gem strip, so a gem can change from one strip
// to the other without changing its place in the cell.
constexpr const char* kShrinkCels = "six 40-pixel cels: the removal animation on a 40-pixel cell";
// Shared by the seven star gem strips. Five pixels of overhang on each side of a 40-pixel cell
// make 5 + 40 + 5 = 50, and eight such cels make a strip 400 wide. The plain gem strips are 400
// wide as well but hold ten cels, so the width alone does not tell the two apart; the column count
// has to be right.
constexpr const char* kStarGemCels = "drawn 5 pixels up-left of a 40-pixel cell: 50-pixel cels, eight of them";
// Shared by the seven coloured pucks. Two pixels of overhang on each side give 2 + 40 + 2 = 44.
// The laser cat's puck is 48 by 52 with an offset of its own, so it carries its own reason.
constexpr const char* kPuck = "the board draws its 44 by 44 source rectangle 2 pixels up-left of a cell";
// Shared by the numbers 1x to 8x. Starting 10 pixels in, a 24-pixel number ends at 34 and leaves
// 10 pixels on the far side of the 44-pixel puck, so it sits in the middle. A larger number would
// no longer be centred at that offset, and one above 34 pixels would run over the puck's edge.
constexpr const char* kMultNumber = "drawn 10 pixels into the 44-pixel puck: 24 pixels fit inside";
// Shared by the cat's numbers 1x to 8x, which are 24 by 20 and so a little lower than the ordinary
// ones. Centred across the 48-pixel width, they have (48 - 24) / 2 = 12 pixels on each side. They
// are the same kind of art as the ordinary numbers, told apart by variant 2 instead of 0.
constexpr const char* kCatNumber = "centred low on the 48 by 52 cat puck";
// Shared by the square boost icons outside the board. Each boost keeps one label ("+5", "!", "x2",
// "?" or "S") through all its states, and the variant tells the states apart: 0 for empty or none,
// 1 for armed or available, 2 for chosen. On the 58-pixel boost button the icon is drawn at (6, 6)
// and ends at 54, so it stays inside the square. The "none" icon of the five-seconds boost has the
// same size but its own reason, because it is found by its number.
constexpr const char* kBoostIcon = "chosen: boost icons on the boost screens are 48-pixel squares";
// Shared by two sizes of picture. The detonator and scramble symbols are 40 by 40 and leave (52 -
// 40) / 2 = 6 pixels on each side of the button, while the lit and spent boost icons are 32 by 32
// and leave 10. The button itself is IMAGE_BOOST_BUTTON_ON or IMAGE_BOOST_BUTTON_OFF, both 52 by
// 52, so a change to their size affects every row with this text.
constexpr const char* kGameIcon = "chosen: centred on a 52-pixel boost button on the board";
// Shared by the plain and the gold weekly medals, both those built by LB_MEDAL and those written
// out by hand. The ring that goes round a medal is sized from the same number: 32 + 2 x 4 = 40 for
// IMAGE_LEADERBOARD_MEDAL_RING. If the medal changes size, the ring and the size inside the macro
// have to change with it.
constexpr const char* kMedal = "chosen: a leaderboard row is 44 high, its medal 32";
// Shared by the ten rank badges. The number on a badge is the rank its band leads up to, not the
// one it starts from: badge 20 covers ranks 10 to 19, so rank 15 shows "20", and badge 100 covers
// 90 and above. The image numbers follow the labels as 10290 + label / 10, which gives 10292 for
// badge 20 and 10300 for badge 100, although the rows are not in that order.
constexpr const char* kRankMedal = "chosen: the rank badge beside the experience bar";
// Shared by the pieces of the blue dialog, the red dialog and the error panel, four each: corner,
// side, top and fill. In these rows the label is not text to show but the name of the piece. It
// has to be right, because the four pieces of a set have the same kind, size and variant, and
// nothing else in the description of the art tells a corner from a fill. The error panel uses the
// red dialog's variant, 11.
constexpr const char* kDialogPiece = "chosen: a 16-pixel piece of a sliced dialog, stretched by the panel";
// Shared by the five rare-gem button labels, which are separate pictures because the buttons under
// them carry no text. A label is 100 by 24, so it leaves 10 pixels on each side of a 120-pixel
// button. The harvest button is 88 high and its upper half is 44, which leaves (44 - 24) / 2 = 10
// above and below the label; the lower half is needed for the coin.
constexpr const char* kRgLabel = "chosen: a label on a 120-wide rare-gem button, in the upper half of the harvest one";
// Shared by the five tip icons. At 32 pixels, an icon leaves 4 above and 4 below in a 40-pixel
// strip. They are all discs, told apart by their variant and the sign in their label.
constexpr const char* kTip = "chosen: a tip icon in the 40-pixel notification strip";
// Shared by the titles for Darozidir, Doz'a Ziz and "RARE GEM", each 200 by 32, and by the
// "SORRY!" label, which is 28 high. Centred on a 320-pixel screen, 200 pixels leave 60 on each
// side. The Vevarez Iriri title is split into two pictures of 150 and 100 pixels, 250 together, so
// it does not keep to this limit and has reasons of its own.
constexpr const char* kTitle = "chosen: a title across the rare-gem screens, within 200 pixels";
// Shared by three arrows and the chart point, whose sizes run from 12 to 32 pixels. The text names
// no size, so the numbers in each of those rows are the only record of it, and changing one row
// does not call for changing the others.
constexpr const char* kSmallIcon = "chosen: a small marker beside text";

// ---------------------------------------------------------------- IMAGE_ADDITIVES
constexpr std::array kAdditives{
    At(C("IMAGE_GEM_ADD", 10047, 400, 280, 7, 10, Art::GemGlow, 0, "", "additive spin highlight, a row per gem colour",
         "fixed by the game: 40-pixel cells, 7 colours by 10 frames"), 1, 1),
    C("IMAGE_POWER_GLOW", 10085, 560, 56, 1, 10, Art::Glow, 7, "", "the hyper cube's pulsing ring",
      "ten cels; 56 pixels so the ring overlaps a 40-pixel cell by 8 each side"),
    C("IMAGE_GEM_LIGHTING", 10084, 360, 280, 7, 9, Art::GemGlow, 1, "", "facet lights, a row per colour",
      "40-pixel cells: columns are the 9 facets, rows the 7 colours"),
    C("IMAGE_EXPLOSION", 10076, 750, 38, 1, 20, Art::Explosion, 0, "", "explosion flash",
      "twenty cels of 37.5 pixels, drawn 18.75 pixels up-left of the centre"),
    C("IMAGE_GEM_ADD_WHITE", 10048, 400, 40, 1, 10, Art::GemGlow, 2, "", "white highlight for late spin frames",
      "frames 10 and above, x = 40 frame - 400: ten 40-pixel cells"),
    C("IMAGE_SPARKLE", 10075, 300, 20, 1, 15, Art::Sparkle, 0, "", "twinkle of hints and bursts",
      "at least 15 cels; drawn 9 pixels up-left of a point: 20-pixel cels"),
    S("IMAGE_BIGSTAR", 10078, 58, 58, Art::StarBurst, 0, "", "large rotating star",
      "drawn 9 pixels up-left of a 40-pixel cell: 58 covers it evenly"),
    S("IMAGE_FRAME_CHIP_WARN_VERT", 10094, 24, 128, Art::Bar, 1, "", "red warning edge, landscape",
      "chosen: stretched to the grid height; 24 wide shows beside the grid"),
    S("IMAGE_FRAME_CHIP_WARN_HORIZ", 10093, 128, 24, Art::Bar, 1, "", "red warning edge, portrait",
      "chosen: stretched to the grid width; 24 high shows above the grid"),
};

// ---------------------------------------------------------------- IMAGE_EXTRAS
constexpr std::array kExtras{
    C("IMAGE_FIRE_RING", 10002, 1000, 100, 1, 10, Art::FireRing, 0, "", "ring of fire around the tunnel's end",
      "fixed by the game: ten 100 by 100 cels in a row"),
    C("IMAGE_BLACK_HOLE", 10003, 640, 128, 1, 5, Art::BlackHole, 0, "", "whirlpool vortex frames",
      "fixed by the game: five 128 by 128 frames side by side"),
    S("IMAGE_BLACK_HOLE_COVER", 10004, 256, 256, Art::Glow, 8, "", "dark veil under the vortex",
      "chosen: centred on the screen, twice the vortex"),
    S("IMAGE_TUNNEL_END", 10001, 120, 120, Art::Glow, 9, "", "bright end of the hyperspace tunnel",
      "fixed by the game: 120 by 120"),
};

// ---------------------------------------------------------------- IMAGE_GAME2
constexpr std::array kGame2{
    C("IMAGE_VEVAREZ_SMOKE_TRAIL", 10353, 256, 32, 1, 8, Art::Smoke, 0, "", "smoke puffs behind the fireball",
      "chosen: eight 32-pixel puffs, smaller than a gem"),
    S("IMAGE_VEVAREZ_FIRE2", 10355, 48, 64, Art::Flame, 1, "", "flame", "chosen: the five flames share one size"),
    S("IMAGE_VEVAREZ_FIRE3", 10356, 48, 64, Art::Flame, 2, "", "flame", "chosen: the five flames share one size"),
    S("IMAGE_VEVAREZ_FIRE1", 10354, 48, 64, Art::Flame, 0, "", "flame", "chosen: the five flames share one size"),
    S("IMAGE_VEVAREZ_FIRE4", 10357, 48, 64, Art::Flame, 3, "", "flame", "chosen: the five flames share one size"),
    S("IMAGE_VEVAREZ_FIRE5", 10358, 48, 64, Art::Flame, 4, "", "flame", "chosen: the five flames share one size"),
};

// ---------------------------------------------------------------- IMAGE_GAME
constexpr std::array kGame{
    S("IMAGE_VEVAREZ_PRESTIGE", 10350, 160, 200, Art::Creature, 2, "VEVAREZ", "the Vevarez Iriri bird",
      "chosen: half the 320-pixel board wide, centred on x 160"),
    S("IMAGE_GRID", 10024, 320, 320, Art::Grid, 0, "", "the 8 by 8 board grid", "fixed by the game: 320 by 320"),
    C("IMAGE_STAR_FRONT", 10046, 880, 80, 1, 11, Art::StarBurst, 1, "", "star sparkle over a star gem",
      "width / 11 cels; drawn 20 pixels up-left of a 40-pixel cell: 80-pixel cels"),
    S("IMAGE_ASH_FRONT", 10339, 160, 40, Art::Smoke, 1, "", "front of the ash heap",
      "chosen: half the board wide, centred on x 160"),
    C("IMAGE_GEM1", 10026, 400, 40, 1, 10, Art::Gem, 1, "", "white gem", kGemCels),
    C("IMAGE_WILDCARD_DESTROYER", 10020, 200, 160, 4, 5, Art::Gem, 7, "", "hyper cube",
      "twenty 40-pixel cels (the board cycles them mod 20), 4 by 5"),
    S("IMAGE_ANCHOVY", 10317, 96, 64, Art::Creature, 8, "", "the laser cat's anchovy",
      "chosen: flies in from off screen, a bit larger than two gems"),
    S("IMAGE_WINKY_BODY", 10344, 96, 120, Art::Creature, 3, "", "Winky, the bird that catches feathers",
      "chosen: stands at the board's foot, 3 gems high"),
    C("IMAGE_STAR_GEM2", 10041, 400, 50, 1, 8, Art::StarGem, 2, "", "green star gem", kStarGemCels),
    C("IMAGE_STAR_GEM6", 10045, 400, 50, 1, 8, Art::StarGem, 6, "", "blue star gem", kStarGemCels),
    C("IMAGE_STAR_GEM5", 10044, 400, 50, 1, 8, Art::StarGem, 5, "", "orange star gem", kStarGemCels),
    C("IMAGE_STAR_GEM4", 10043, 400, 50, 1, 8, Art::StarGem, 4, "", "purple star gem", kStarGemCels),
    C("IMAGE_STAR_GEM3", 10042, 400, 50, 1, 8, Art::StarGem, 3, "", "yellow star gem", kStarGemCels),
    C("IMAGE_STAR_GEM1", 10040, 400, 50, 1, 8, Art::StarGem, 1, "", "white star gem", kStarGemCels),
    C("IMAGE_STAR_GEM0", 10039, 400, 50, 1, 8, Art::StarGem, 0, "", "red star gem", kStarGemCels),
    FontLayer("IMAGE_FONT_TIMER_LAYER0", 10005, "timer font, body layer"),
    At(C("IMAGE_GEM0", 10025, 400, 40, 1, 10, Art::Gem, 0, "", "red gem", "fixed by the game: ten 40-pixel cels"),
       294, 707),
    C("IMAGE_GEM2", 10027, 400, 40, 1, 10, Art::Gem, 2, "", "green gem", kGemCels),
    C("IMAGE_GEM3", 10028, 400, 40, 1, 10, Art::Gem, 3, "", "yellow gem", kGemCels),
    C("IMAGE_GEM4", 10029, 400, 40, 1, 10, Art::Gem, 4, "", "purple gem", kGemCels),
    C("IMAGE_GEM5", 10030, 400, 40, 1, 10, Art::Gem, 5, "", "orange gem", kGemCels),
    C("IMAGE_GEM6", 10031, 400, 40, 1, 10, Art::Gem, 6, "", "blue gem", kGemCels),
    S("IMAGE_ASH_BACK", 10340, 200, 60, Art::Smoke, 2, "", "back of the ash heap",
      "chosen: wider than the front so the heap has depth"),
    S("IMAGE_ANCHOVY_EYEPULSE", 10318, 32, 32, Art::Glow, 3, "", "pulse of the anchovy's eye",
      "chosen: a glow over the anchovy's 96-pixel body"),
    FontLayer("IMAGE_FONT_SCORE_LAYER0", 10007, "score font"),
    C("IMAGE_GEM0_SHRINK", 10032, 240, 40, 1, 6, Art::GemShrink, 0, "", "red gem vanishing", kShrinkCels),
    C("IMAGE_GEM1_SHRINK", 10033, 240, 40, 1, 6, Art::GemShrink, 1, "", "white gem vanishing", kShrinkCels),
    C("IMAGE_GEM2_SHRINK", 10034, 240, 40, 1, 6, Art::GemShrink, 2, "", "green gem vanishing", kShrinkCels),
    C("IMAGE_GEM3_SHRINK", 10035, 240, 40, 1, 6, Art::GemShrink, 3, "", "yellow gem vanishing", kShrinkCels),
    C("IMAGE_GEM4_SHRINK", 10036, 240, 40, 1, 6, Art::GemShrink, 4, "", "purple gem vanishing", kShrinkCels),
    C("IMAGE_GEM5_SHRINK", 10037, 240, 40, 1, 6, Art::GemShrink, 5, "", "orange gem vanishing", kShrinkCels),
    C("IMAGE_GEM6_SHRINK", 10038, 240, 40, 1, 6, Art::GemShrink, 6, "", "blue gem vanishing", kShrinkCels),
    C("IMAGE_SHARD", 10077, 160, 64, 4, 10, Art::Shard, 0, "", "gem fragments flying apart",
      "forty 16-pixel cels (at least 40 are needed), 4 by 10"),
    S("IMAGE_VEVAREZ_FEATHER_GOLD", 10351, 24, 64, Art::Flame, 6, "", "the golden winning feather",
      "chosen: a feather about a gem and a half long"),
    S("IMAGE_VEVAREZ_FEATHER", 10352, 24, 64, Art::Flame, 5, "", "a feather", "chosen: as the golden feather"),
    S("IMAGE_LASER", 10320, 160, 12, Art::Laser, 0, "", "laser beam of the laser cat",
      "chosen: half the board long (its half width is the beam's half length)"),
    FontLayer("IMAGE_FONT_TIMER_LAYER1", 10006, "timer font, glow layer"),
    C("IMAGE_COIN_FLY", 10178, 210, 30, 1, 7, Art::Coin, 0, "", "spinning coin in flight",
      "seven cels (the board cycles mod 7) of a 30-pixel coin"),
    S("IMAGE_VEVAREZ_KAMIKAZE", 10349, 64, 64, Art::Creature, 2, "", "the diving Vevarez fireball",
      "chosen: a bit larger than a gem"),
    S("IMAGE_TURBO_GAME_BUTTON_SELECTED", 10261, 88, 36, Art::Button, 1, "", "MENU and HINT button on the one-minute board, held (the buttons write their labels)",
      "chosen: fits the board's 80-pixel side strip"),
    S("IMAGE_TURBO_GAME_BUTTON_UNSELECTED", 10262, 88, 36, Art::Button, 0, "", "MENU and HINT button on the one-minute board",
      "as the held one"),
    S("IMAGE_EYE_FLARE", 10319, 48, 48, Art::Glow, 9, "", "flare of the cat's eye", "chosen: a small flash"),
    S("IMAGE_BOARD_SPEED_BONUS_BG", 10073, 120, 40, Art::Panel, 4, "", "plate behind the speed bonus",
      "chosen: holds a short number in the score font"),
    S("IMAGE_RAINBOW_CORONA", 10348, 128, 128, Art::Glow, 10, "", "rainbow ripple", "chosen: scaled by the ripple"),
    S("IMAGE_COIN_CATCHER", 10176, 100, 60, Art::CoinTray, kDuskPanel, "", "tray that catches coins",
      "chosen: a caption fits above 100 pixels of tray"),
    S("IMAGE_IRIRI_GLOW", 10347, 96, 96, Art::Glow, 2, "", "glow around Vevarez Iriri", "chosen: over a 64-pixel figure"),
    S("IMAGE_GEM_MULTIPLIER2", 10051, 44, 44, Art::Puck, 2, "", "green multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER6", 10055, 44, 44, Art::Puck, 6, "", "blue multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER5", 10054, 44, 44, Art::Puck, 5, "", "orange multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER4", 10053, 44, 44, Art::Puck, 4, "", "purple multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER3", 10052, 44, 44, Art::Puck, 3, "", "yellow multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER1", 10050, 44, 44, Art::Puck, 1, "", "white multiplier puck", kPuck),
    S("IMAGE_GEM_MULTIPLIER0", 10049, 44, 44, Art::Puck, 0, "", "red multiplier puck", kPuck),
    S("IMAGE_HELP_ARROW", 10023, 26, 32, Art::Arrow, 2, "", "hint arrow pointing down at a gem",
      "drawn 3 left and 23 above a point: a 26 by 32 arrow"),
    S("IMAGE_WINKY_EYES_CLOSE", 10346, 40, 16, Art::Creature, 4, "", "Winky's closed eyes", "chosen: across the 96-pixel body"),
    S("IMAGE_BOOST_BUTTON_ON", 10174, 52, 52, Art::Disc, 3, "", "lit boost button on the board",
      "chosen: a round button over a 40-pixel cell"),
    S("IMAGE_BOOST_BUTTON_OFF", 10175, 52, 52, Art::Disc, 8, "", "dark boost button on the board", "as the lit one"),
    S("IMAGE_BOOST_BUTTON_DETONATOR", 10172, 40, 40, Art::Disc, 0, "!", "detonator symbol", kGameIcon),
    S("IMAGE_BOOST_BUTTON_SCRAMBLE", 10173, 40, 40, Art::Disc, 6, "S", "scramble symbol", kGameIcon),
    S("IMAGE_SELECT", 10074, 40, 40, Art::Ring, 1, "", "selection square on a gem",
      "the board draws its 39 by 39 corner over a 40-pixel cell"),
    S("IMAGE_MULTIPLIER_PUCK_LASERCAT", 10056, 48, 52, Art::Puck, 7, "", "the laser cat's multiplier puck",
      "chosen: slightly larger than the 44-pixel pucks, offset (-1, 6)"),
    S("IMAGE_ASH_TOP", 10341, 60, 20, Art::Smoke, 3, "", "ash on Winky's head", "chosen: narrower than the body"),
    S("IMAGE_MULTIPLIER1X", 10057, 24, 24, Art::Text, 0, "1x", "multiplier number 1x", kMultNumber),
    S("IMAGE_INGAME_IRIRI", 10310, 40, 40, Art::Creature, 2, "", "Vevarez Iriri on the board", kGemCels),
    C("IMAGE_LIGHTNING_TILE1", 10321, 40, 40, 1, 1, Art::Lightning, 0, "", "lightning bolt tile", "chosen: one board cell"),
    C("IMAGE_LIGHTNING_TILE2", 10322, 40, 40, 1, 1, Art::Lightning, 1, "", "lightning bolt tile", "chosen: one board cell"),
    C("IMAGE_LIGHTNING_TILE3", 10323, 40, 40, 1, 1, Art::Lightning, 2, "", "lightning bolt tile", "chosen: one board cell"),
    S("IMAGE_ICON_MULTIPLIER_OFF", 10188, 32, 32, Art::Boost, 0, "x2", "multiplier boost icon, spent", kGameIcon),
    S("IMAGE_ICON_MULTIPLIER_ON", 10183, 32, 32, Art::Boost, 1, "x2", "multiplier boost icon", kGameIcon),
    S("IMAGE_INGAME_DOZAZIZ", 10309, 40, 40, Art::Creature, 1, "", "Doz'a Ziz on the board", kGemCels),
    S("IMAGE_INGAME_DAROZIDIR", 10308, 40, 40, Art::Creature, 0, "", "Darozidir on the board", kGemCels),
    S("IMAGE_ICON_MYSTERY_OFF", 10184, 32, 32, Art::Boost, 0, "?", "mystery boost icon, spent", kGameIcon),
    S("IMAGE_ICON_MYSTERY_ON", 10179, 32, 32, Art::Boost, 1, "?", "mystery boost icon", kGameIcon),
    S("IMAGE_WINKY_BEAK_OPEN", 10343, 32, 28, Art::Creature, 5, "", "Winky's open beak", "chosen: a third of the body"),
    S("IMAGE_INFINITY", 10104, 64, 32, Art::Text, 1, "\xE2\x88\x9E", "endless mode mark",
      "chosen: centred under the portrait board at y 425"),
    S("IMAGE_ICON_SCRAMBLE_OFF", 10186, 32, 32, Art::Boost, 0, "S", "scramble boost icon, spent", kGameIcon),
    S("IMAGE_ICON_SCRAMBLE_ON", 10181, 32, 32, Art::Boost, 1, "S", "scramble boost icon", kGameIcon),
    S("IMAGE_ICON_DETONATE_OFF", 10185, 32, 32, Art::Boost, 0, "!", "detonate boost icon, spent", kGameIcon),
    S("IMAGE_ICON_DETONATE_ON", 10180, 32, 32, Art::Boost, 1, "!", "detonate boost icon", kGameIcon),
    S("IMAGE_MULTIPLIER2X", 10058, 24, 24, Art::Text, 0, "2x", "multiplier number 2x", kMultNumber),
    S("IMAGE_MULTIPLIER3X", 10059, 24, 24, Art::Text, 0, "3x", "multiplier number 3x", kMultNumber),
    S("IMAGE_MULTIPLIER4X", 10060, 24, 24, Art::Text, 0, "4x", "multiplier number 4x", kMultNumber),
    S("IMAGE_MULTIPLIER5X", 10061, 24, 24, Art::Text, 0, "5x", "multiplier number 5x", kMultNumber),
    S("IMAGE_MULTIPLIER6X", 10062, 24, 24, Art::Text, 0, "6x", "multiplier number 6x", kMultNumber),
    S("IMAGE_MULTIPLIER7X", 10063, 24, 24, Art::Text, 0, "7x", "multiplier number 7x", kMultNumber),
    S("IMAGE_MULTIPLIER8X", 10064, 24, 24, Art::Text, 0, "8x", "multiplier number 8x", kMultNumber),
    S("IMAGE_WINKY_WINK", 10345, 40, 16, Art::Creature, 6, "", "Winky winking", "as the closed eyes"),
    S("IMAGE_ICON_ADD5_OFF", 10187, 32, 32, Art::Boost, 0, "+5", "five-seconds boost icon, spent", kGameIcon),
    S("IMAGE_ICON_ADD5_ON", 10182, 32, 32, Art::Boost, 1, "+5", "five-seconds boost icon", kGameIcon),
    S("IMAGE_MULTIPLIER_LASERCAT_4X", 10068, 24, 20, Art::Text, 2, "4x", "cat multiplier 4x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_5X", 10069, 24, 20, Art::Text, 2, "5x", "cat multiplier 5x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_6X", 10070, 24, 20, Art::Text, 2, "6x", "cat multiplier 6x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_8X", 10072, 24, 20, Art::Text, 2, "8x", "cat multiplier 8x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_7X", 10071, 24, 20, Art::Text, 2, "7x", "cat multiplier 7x", kCatNumber),
    S("IMAGE_WINKY_BEAK_CLOSE", 10342, 32, 16, Art::Creature, 7, "", "Winky's closed beak", "as the open beak, shut"),
    S("IMAGE_COIN", 10177, 30, 30, Art::Coin, 0, "", "coin gem's coin", "chosen: inside a 40-pixel cell"),
    S("IMAGE_MULTIPLIER_LASERCAT_1X", 10065, 24, 20, Art::Text, 2, "1x", "cat multiplier 1x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_2X", 10066, 24, 20, Art::Text, 2, "2x", "cat multiplier 2x", kCatNumber),
    S("IMAGE_MULTIPLIER_LASERCAT_3X", 10067, 24, 20, Art::Text, 2, "3x", "cat multiplier 3x", kCatNumber),
    S("IMAGE_BAR_HORZ_TOP", 10082, 12, 12, Art::Bar, 3, "", "bright tip of the horizontal time bar",
      "chosen: the bar is 12 pixels thick"),
    S("IMAGE_BAR_VERT_TOP", 10080, 12, 12, Art::Bar, 3, "", "bright tip of the vertical time bar",
      "chosen: the bar is 12 pixels thick"),
    S("IMAGE_BAR_HORZ", 10081, 16, 12, Art::Bar, 2, "", "horizontal time bar fill",
      "chosen: stretched along the 320-pixel bar, 12 thick"),
    S("IMAGE_BAR_VERT", 10079, 12, 16, Art::Bar, 2, "", "vertical time bar fill",
      "chosen: stretched along the 320-pixel bar, 12 thick"),
    S("IMAGE_BAR_HORZ_SHADOW", 10083, 16, 12, Art::Bar, 0, "", "empty part of the horizontal bar",
      "as the bar fill"),
    S("IMAGE_FRAME_CHIP_HORIZ", 10091, 64, 16, Art::Bar, 4, "", "board frame edge, portrait",
      "chosen: stretched to the grid width; a quarter of it tucks under the grid"),
    S("IMAGE_FRAME_CHIP_VERT", 10092, 16, 64, Art::Bar, 4, "", "board frame edge, landscape",
      "chosen: stretched to the grid height; a quarter of it tucks under the grid"),
};

// ---------------------------------------------------------------- IMAGE_SHELL2
constexpr std::array kShell2{
    S("IMAGE_SCRAPBOOK_BG", 10162, 320, 316, Art::Panel, 6, "", "scrapbook page behind the statistics",
      "the statistics panel's size: 320 wide, so the title and the back button centre on x 160, its plate 312 "
      "wide (its scroll frames reach x 312; clear to the right, so the panel at x 4 stays on the screen) and 316 "
      "high, so at y 4 in landscape it ends at the screen's foot, its back button (36 high at y 278) inside"),
    S("IMAGE_BOOST_SCREEN_BACKPLATE", 10222, 316, 294, Art::Panel, 14, "", "plate of the boost menu",
      "chosen: drawn at (2, 23), it holds the five buy buttons (the last ends at x 315), the 60-pixel description "
      "strip at y 252, and ends above the coin bar at 320; a dark green, for the yellow prices on it"),
    S("IMAGE_STAT_CARD", 10304, 311, 158, Art::Card, 0, "", "player statistics card",
      "the second page of the 309-pixel card scroller, as the experience card; the chart reaches x 292; its "
      "heading band from y 3, right under the rim, holds the players' names whole"),
    S("IMAGE_XP_CARD", 10303, 311, 158, Art::Card, 1, "", "experience card",
      "one page of the 309-pixel card scroller (drawn from x -2); the points line sits at baseline 154, and the "
      "card ends above the panel's back button at y 278"),
    S("IMAGE_SUNBURST", 10256, 180, 180, Art::Sunburst, 0, "", "rotating rays behind rewards",
      "chosen: drawn 35 down the thank-you box, its foot (where the sack stands) stays above the message at 225"),
    S("IMAGE_SCRAPBOOK_MEDAL_SCROLL_OV", 10167, 300, 20, Art::Bar, 5, "", "shade over the medal scroller",
      "chosen: across the scrapbook"),
    S("IMAGE_DOZAZIZ_OFFER_SCREEN", 10314, 200, 128, Art::Creature, 1, "", "Doz'a Ziz offer picture",
      "chosen: the picture, the names and five lines of text fit above the harvest buttons in portrait"),
    S("IMAGE_ALERT_BG", 10088, 96, 96, Art::Panel, kDuskPanel, "", "alert box, stretched as an image box",
      "chosen: corners of 32 pixels stretched to any alert"),
    S("IMAGE_IRIRI_OFFER_SCREEN", 10324, 200, 128, Art::Creature, 2, "", "Vevarez Iriri offer picture",
      "as the other offer pictures"),
    S("IMAGE_TURBO_LOGO_HELP", 10016, 200, 60, Art::Logo, 1, "TURBO", "one-minute mode logo on the help page",
      "chosen: centred on the help page"),
    S("IMAGE_DAROZIDIR_OFFER_SCREEN", 10311, 200, 128, Art::Creature, 0, "", "Darozidir offer picture",
      "as the other offer pictures"),
    S("IMAGE_LEADERBOARD_GRAY", 10210, 300, 62, Art::Panel, 7, "", "other players' leaderboard row",
      "chosen: a row holds a 50-pixel picture at y 8"),
    S("IMAGE_LEADERBOARD_GOLD", 10211, 300, 62, Art::Panel, 4, "", "the player's own leaderboard row", "as the grey row"),
    S("IMAGE_RG_BTN_GREEN", 10331, 120, 88, Art::Button, 2, "", "green rare-gem button",
      "the harvest button draws its label in the upper half and a 40-pixel coin from half its height down"),
    S("IMAGE_RG_BTN_GREEN_SELECTED", 10330, 120, 88, Art::Button, 3, "", "green rare-gem button, held",
      "as the button"),
    S("IMAGE_BOOST_TEXT_DESCRIPTION_BACKPLATE", 10223, 260, 60, Art::Panel, kDuskPanel, "",
      "strip behind a boost's description",
      "chosen: centred inside the 300-pixel boost plate; dark, for the white description"),
    S("IMAGE_ACTION_SHEET_BG", 10089, 64, 64, Art::Panel, 1, "", "action sheet background, stretched",
      "chosen: stretched over the sheet"),
    S("IMAGE_COIN_STORE_BACKPLATE_SIDE", 10241, 24, 300, Art::Panel, 14, "", "coin store panel cap",
      "chosen: as high as the 300-pixel shelf, whose list ends at 94 + 165"),
    S("IMAGE_XP_BAR_FILL", 10301, 120, 12, Art::Bar, 2, "", "experience bar, filled",
      "chosen: inside the 160-pixel experience card"),
    S("IMAGE_XP_BAR_UNFILL", 10302, 120, 12, Art::Bar, 0, "", "experience bar, empty", "as the fill"),
    S("IMAGE_ADD_COINS_BACKGROUND_LONG", 10194, 320, 36, Art::Panel, kDuskPanel, "", "long coin counter plate",
      "the portrait counter is as wide as its plate and holds the button, the register and the count in one row: "
      "the full screen width; three plates stacked from y 55 in landscape end above PLAY at 170"),
    S("IMAGE_BG_STATUS_BAR", 10192, 320, 29, Art::Bar, 5, "", "status bar backing",
      "the hub's bar fills the 29 pixels between its list (ending at 291) and the coin counter (from 320)"),
    S("IMAGE_TITLE_DAROZIDIR", 10313, 200, 32, Art::Text, 3, "DAROZIDIR", "title: Darozidir", kTitle),
    S("IMAGE_PLAY_SELECTED", 10208, 120, 48, Art::Button, 3, "PLAY", "play button, held", "chosen: the hub's main button"),
    S("IMAGE_PLAY_UNSELECTED", 10209, 120, 48, Art::Button, 2, "PLAY", "play button", "as the held one"),
    S("IMAGE_RG_LABEL_SORRY", 10338, 200, 28, Art::Text, 3, "SORRY!", "label: sorry", kTitle),
    S("IMAGE_RG_BTN_CANCEL", 10329, 120, 44, Art::Button, 4, "", "red rare-gem button", "as the green one"),
    S("IMAGE_RG_BTN_CANCEL_SELECTED", 10328, 120, 44, Art::Button, 5, "", "red rare-gem button, held", "as the button"),
    S("IMAGE_TITLE_DOZAZIZ", 10316, 200, 32, Art::Text, 3, "DOZ'A ZIZ", "title: Doz'a Ziz", kTitle),
    S("IMAGE_TITLE_VEVAREZ_1", 10326, 150, 32, Art::Text, 3, "VEVAREZ", "title, first line: Vevarez",
      "chosen: side by side with the second line within a portrait box"),
    S("IMAGE_TURBO_OPTION_BORDER", 10259, 115, 54, Art::Ring, 2, "", "ring around an online option button",
      "5 pixels round the 105 by 44 option pill; the landscape one-minute options over a game put a row of "
      "these at y 200 and another ending 10 above the 320-pixel screen's foot, so one is at most 55 high"),
    S("IMAGE_GENERIC_DIALOG_CORNER_BLUE", 10243, 16, 16, Art::Panel, 10, "corner", "blue dialog corner", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_CORNER_RED", 10247, 16, 16, Art::Panel, 11, "corner", "red dialog corner", kDialogPiece),
    S("IMAGE_SCRAPBOOK_HEADER_YOU", 10163, 80, 24, Art::Text, 4, "YOU", "column heading: you", "chosen: a column heading"),
    S("IMAGE_SCRAPBOOK_HEADER_VS", 10164, 80, 24, Art::Text, 4, "VS", "column heading: versus", "as the other heading"),
    S("IMAGE_ADD_COINS_BACKGROUND_SHORT", 10195, 144, 48, Art::Panel, kDuskPanel, "", "short coin counter plate",
      "the counter is this size: a 40-pixel coin 4 down and 35 in, the count from 85 to a seven-digit balance"),
    S("IMAGE_TITLE_VEVAREZ_2", 10327, 100, 32, Art::Text, 3, "IRIRI", "title, second line: Iriri",
      "as the first line"),
    S("IMAGE_TITLE_RARE_GEM", 10305, 200, 32, Art::Text, 3, "RARE GEM", "title: rare gem", kTitle),
    S("IMAGE_LEADERBOARD_LIST_TOP_OV", 10115, 300, 12, Art::Bar, 5, "", "shade at the list's top",
      "chosen: across the 300-pixel list"),
    S("IMAGE_COIN_STORE_GRADIENT_SHADE", 10251, 16, 64, Art::Bar, 5, "", "shade inside the coin store",
      "chosen: stretched sideways"),
    S("IMAGE_NEXT_BUTTON", 10254, 80, 36, Art::Button, 0, "NEXT", "next button", "chosen: a short label button"),
    S("IMAGE_RG_USED_LABEL", 10332, 80, 24, Art::Text, 5, "USED", "label: used", "chosen: over a rare-gem picture"),
    S("IMAGE_ADD_COINS_BIG_BUTTON_SELECTED", 10196, 80, 32, Art::Button, 3, "ADD COINS", "add-coins button, held",
      "chosen: fits the coin counter beside its count"),
    S("IMAGE_ADD_COINS_BIG_BUTTON_UNSELECTED", 10197, 80, 32, Art::Button, 2, "ADD COINS", "add-coins button",
      "as the held one"),
    S("IMAGE_RG_LABEL_HARVEST", 10335, 100, 24, Art::Text, 0, "HARVEST", "label: harvest", kRgLabel),
    S("IMAGE_MORE_GAMES_BG_SIDE", 10109, 40, 100, Art::Panel, 1, "", "more-games header cap",
      "the header panel is 320 by 100"),
    S("IMAGE_LEADERBOARD_LIST_BOTTOM_OV", 10116, 300, 12, Art::Bar, 5, "", "shade at the list's foot",
      "as the top shade"),
    S("IMAGE_TURBO_OPTION_BUTTON", 10260, 105, 44, Art::Pill, 1, "", "online option button pill",
      "inside its ring"),
    S("IMAGE_ERROR_SCREEN_CORNER", 10218, 16, 16, Art::Panel, 11, "corner", "error panel corner", kDialogPiece),
    S("IMAGE_BUY_BUTTON_SELECTED", 10239, 80, 36, Art::Button, 3, "BUY", "buy button, held", "chosen: fits a store row"),
    S("IMAGE_BUY_BUTTON_UNSELECTED", 10240, 80, 36, Art::Button, 2, "BUY", "buy button", "as the held one"),
    S("IMAGE_SCRAPBOOK_BACK_BUTTON", 10170, 60, 36, Art::Button, 0, "BACK", "scrapbook back button",
      "at y 278 of the statistics panel it ends at 314, inside the panel's 316"),
    S("IMAGE_BACK_BUTTON_SELECTED", 10214, 70, 32, Art::Button, 1, "BACK", "back button, held", "chosen: a corner button"),
    S("IMAGE_BACK_BUTTON_UNSELECTED", 10215, 70, 32, Art::Button, 0, "BACK", "back button", "as the held one"),
    S("IMAGE_INFO_BUTTON_SELECTED", 10206, 32, 32, Art::Disc, 9, "i", "info button, held", "chosen: a round corner button"),
    S("IMAGE_INFO_BUTTON_UNSELECTED", 10207, 32, 32, Art::Disc, 6, "i", "info button", "as the held one"),
    S("IMAGE_LEADERBOARD_MESSAGE_SIDE", 10216, 16, 95, Art::Panel, 3, "", "message strip cap",
      "chosen: the notification strip is 95 high"),
    S("IMAGE_LOGIN_SELECTED", 10204, 90, 28, Art::Button, 7, "LOG IN", "log-in button, held",
      "chosen: a face of the status bar's button, placed 1 pixel above the 29-pixel bar and kept inside it"),
    S("IMAGE_LOGIN_UNSELECTED", 10205, 90, 28, Art::Button, 6, "LOG IN", "log-in button", "as the held one"),
    S("IMAGE_RG_LABEL_SHARE", 10337, 100, 24, Art::Text, 0, "SHARE", "label: share", kRgLabel),
    S("IMAGE_LOGOUT_SELECTED", 10202, 90, 28, Art::Button, 7, "LOG OUT", "log-out button, held",
      "as the log-in face"),
    S("IMAGE_LOGOUT_UNSELECTED", 10203, 90, 28, Art::Button, 6, "LOG OUT", "log-out button", "as the held one"),
    S("IMAGE_REFRESH_BUTTON_SELECTED", 10200, 28, 28, Art::Disc, 9, "\xE2\x86\xBB", "refresh button, held",
      "chosen: a round corner button of the 29-pixel status bar"),
    S("IMAGE_REFRESH_BUTTON_UNSELECTED", 10201, 28, 28, Art::Disc, 6, "\xE2\x86\xBB", "refresh button", "as the held one"),
    S("IMAGE_SCRAPBOOK_MEDAL_TAG", 10165, 60, 20, Art::Panel, 0, "", "medal tag",
      "chosen: under a 32-pixel medal; light, for the dark count on it"),
    S("IMAGE_SCRAPBOOK_MEDAL_TAG_GOLD", 10166, 60, 20, Art::Panel, 4, "", "gold medal tag", "as the tag"),
    S("IMAGE_RG_LABEL_ABANDON", 10333, 100, 24, Art::Text, 0, "ABANDON", "label: abandon", kRgLabel),
    S("IMAGE_RG_LABEL_OKAY", 10336, 100, 24, Art::Text, 0, "OKAY", "label: okay", kRgLabel),
    S("IMAGE_ADD_COINS_SMALL_BUTTON_SELECTED", 10199, 32, 32, Art::Disc, 9, "+", "small add-coins button, held",
      "chosen: fits the 32-pixel coin plate"),
    S("IMAGE_ADD_COINS_SMALL_BUTTON_UNSELECTED", 10198, 32, 32, Art::Disc, 3, "+", "small add-coins button",
      "as the held one"),
    S("IMAGE_BOOST_SCREEN_DAROZIDIR", 10312, 96, 39, Art::Creature, kOnPlinth + 0, "", "Darozidir on the boost screen",
      "chosen: three in a row fit the help page; drawn at y 22 of the boost menu (the other two at 18), the "
      "picture ends where the boost slots start, at y 61, so a chosen boost never covers it"),
    S("IMAGE_BOOST_SCREEN_IRIRI", 10325, 96, 39, Art::Creature, kOnPlinth + 2, "", "Vevarez Iriri on the boost screen",
      "as Darozidir"),
    S("IMAGE_BOOST_SCREEN_DOZAZIZ", 10315, 96, 39, Art::Creature, kOnPlinth + 1, "", "Doz'a Ziz on the boost screen",
      "as Darozidir"),
    S("IMAGE_RG_LABEL_CANCEL", 10334, 100, 24, Art::Text, 0, "CANCEL", "label: cancel", kRgLabel),
    S("IMAGE_RARE_GEM_TITLE_SWIRL", 10306, 40, 32, Art::Arrow, 4, "", "swirl beside a rare-gem title",
      "chosen: as high as the 32-pixel titles"),
    S("IMAGE_RARE_GEM_HOLDER_RIGHT", 10307, 24, 34, Art::Arrow, 4, "", "gold swirl beside a rare-gem picture",
      "chosen: drawn at y 25 beside the picture, it ends above the boost slots at y 61"),
    S("IMAGE_TURBO_CHECK_MARK", 10263, 32, 32, Art::Check, 1, "", "online check mark",
      "as large as the box: the box widget takes the mark's size, so the whole box is drawn and touchable"),
    S("IMAGE_TURBO_CHECK_BOX", 10264, 32, 32, Art::Check, 0, "", "online check box", "chosen: a touchable box"),
    S("IMAGE_BOOST_LARGE_COIN", 10190, 20, 20, Art::Coin, 1, "", "large coin",
      "a text-high coin: on the landscape hub it sits at y 4 above the add-coins button at 26"),
    S("IMAGE_COIN_STORE_BACKPLATE_FILL", 10242, 8, 300, Art::Panel, 14, "", "coin store panel middle",
      "as high as its cap, stretched sideways"),
    S("IMAGE_BOOST_MENU_COIN", 10189, 16, 16, Art::Coin, 1, "", "small coin beside prices", "chosen: beside small text"),
    S("IMAGE_LEADERBOARD_MESSAGE_FILL", 10217, 1, 95, Art::Panel, 3, "", "message strip middle",
      "as high as its cap, one column wide as the stretch wants"),
    S("IMAGE_MORE_GAMES_BG_FILL", 10108, 8, 100, Art::Panel, 1, "", "more-games header middle", "as high as its cap"),
    S("IMAGE_GENERIC_DIALOG_SIDE_BLUE", 10245, 16, 16, Art::Panel, 10, "side", "blue dialog side", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_SIDE_RED", 10249, 16, 16, Art::Panel, 11, "side", "red dialog side", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_TOP_BLUE", 10244, 16, 16, Art::Panel, 10, "top", "blue dialog top", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_TOP_RED", 10248, 16, 16, Art::Panel, 11, "top", "red dialog top", kDialogPiece),
    S("IMAGE_ERROR_SCREEN_SIDE", 10220, 16, 16, Art::Panel, 11, "side", "error panel side", kDialogPiece),
    S("IMAGE_ERROR_SCREEN_TOP", 10221, 16, 16, Art::Panel, 11, "top", "error panel top", kDialogPiece),
    S("IMAGE_ERROR_SCREEN_FILL", 10219, 16, 16, Art::Panel, 11, "fill", "error panel fill", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_FILL_BLUE", 10246, 16, 16, Art::Panel, 10, "fill", "blue dialog fill", kDialogPiece),
    S("IMAGE_GENERIC_DIALOG_FILL_RED", 10250, 16, 16, Art::Panel, 11, "fill", "red dialog fill", kDialogPiece),
};

// ---------------------------------------------------------------- IMAGE_SHELL
#define LB_MEDAL(n, number, goldNumber)                                                                          \
    S("IMAGE_LEADERBOARD_MEDAL_" #n, number, 32, 32, Art::Medal, 0, #n, "weekly medal " #n, kMedal),             \
        S("IMAGE_LEADERBOARD_MEDAL_" #n "_GOLD", goldNumber, 32, 32, Art::Medal, 1, #n, "gold weekly medal " #n, kMedal)

// The array's length and element type are deduced from the list, which works because each builder
// returns an AtlasSprite, so a row can be added without touching a count. LB_MEDAL expands to two
// rows, the plain medal and the gold one, and builds both names and the label from its first
// argument: LB_MEDAL(10, 10127, 10148) gives IMAGE_LEADERBOARD_MEDAL_10 and
// IMAGE_LEADERBOARD_MEDAL_10_GOLD, both labelled "10". Medals 1 and 2 are written out because
// other rows stand between their plain and gold versions. Throughout, the gold number is the plain
// one plus 21.
constexpr std::array kShell{
    At(C("IMAGE_MAINMENU_BUTTONS", 10009, 265, 615, 5, 1, Art::Pill, 0, "", "main-menu pills, one colour per mode",
         "fixed by the game: five 265 by 123 pills"), 1, 1),
    S("IMAGE_TURBO_BUTTON_PILL", 10014, 265, 123, Art::Pill, 2, "", "the one-minute mode's pill",
      "drawn unscaled in place of a main-menu pill: one pill's size"),
    At(C("IMAGE_SMALL_BUTTONS", 10010, 315, 104, 2, 3, Art::Pill, 1, "", "small pills: plain, cancel, danger...",
         "fixed by the game: six 105 by 52 pills"), 535, 1),
    S("IMAGE_TURBO_BUTTON_RING", 10015, 275, 133, Art::Ring, 2, "", "ring of the one-minute pill",
      "5 pixels round a 265 by 123 pill"),
    S("IMAGE_MAINMENU_LOGO", 10008, 300, 68, Art::Logo, 0, "ZorORAre", "the game's logo",
      "chosen: most of the 320-pixel width; drawn at y 13, it ends above the CLASSIC pill in both orientations"),
    S("IMAGE_MAINMENU_BUTTON_RING", 10011, 275, 133, Art::Ring, 0, "", "ring of a main-menu pill",
      "5 pixels round a 265 by 123 pill"),
    S("IMAGE_MONEY_SACK", 10255, 96, 96, Art::Chest, 2, "", "sack of coins", "chosen: stands in the 180-pixel sunburst"),
    Animated(At(C("IMAGE_THROBBER", 10193, 91, 208, 8, 1, Art::Throbber, 0, "", "activity indicator",
                  "fixed by the game: eight 91 by 26 cels"), 892, 197), 3, 50),
    S("IMAGE_GAME_OVER", 10090, 256, 64, Art::Text, 3, "GAME OVER", "game over title",
      "chosen: across the game-over screen"),
    S("IMAGE_RANK_MEDAL_100", 10300, 48, 48, Art::Medal, 2, "100", "rank badge 90 and above", kRankMedal),
    S("IMAGE_RANK_MEDAL_90", 10299, 48, 48, Art::Medal, 2, "90", "rank badge 80 to 89", kRankMedal),
    S("IMAGE_RANK_MEDAL_80", 10298, 48, 48, Art::Medal, 2, "80", "rank badge 70 to 79", kRankMedal),
    S("IMAGE_RANK_MEDAL_20", 10292, 48, 48, Art::Medal, 2, "20", "rank badge 10 to 19", kRankMedal),
    S("IMAGE_RANK_MEDAL_70", 10297, 48, 48, Art::Medal, 2, "70", "rank badge 60 to 69", kRankMedal),
    S("IMAGE_RANK_MEDAL_40", 10294, 48, 48, Art::Medal, 2, "40", "rank badge 30 to 39", kRankMedal),
    S("IMAGE_RANK_MEDAL_10", 10291, 48, 48, Art::Medal, 2, "10", "rank badge 1 to 9", kRankMedal),
    S("IMAGE_RANK_MEDAL_30", 10293, 48, 48, Art::Medal, 2, "30", "rank badge 20 to 29", kRankMedal),
    S("IMAGE_RANK_MEDAL_50", 10295, 48, 48, Art::Medal, 2, "50", "rank badge 40 to 49", kRankMedal),
    S("IMAGE_RANK_MEDAL_60", 10296, 48, 48, Art::Medal, 2, "60", "rank badge 50 to 59", kRankMedal),
    S("IMAGE_BTN_SQUARE_RING", 10191, 64, 64, Art::Ring, 3, "", "ring of a square boost button",
      "round the 64-pixel boost button"),
    S("IMAGE_SMALL_BUTTON_RING", 10012, 115, 62, Art::Ring, 0, "", "ring of a small pill",
      "5 pixels round a 105 by 52 pill"),
    S("IMAGE_HELP_INDICATOR", 10021, 32, 32, Art::Glow, 3, "", "help marker glow", "chosen: over a 40-pixel cell"),
    S("IMAGE_LEADERBOARD_MEDAL_RING", 10112, 40, 40, Art::Ring, 4, "", "ring round a weekly medal",
      "4 pixels round a 32-pixel medal"),
    S("IMAGE_TURBO_SLIDER_BAR", 10257, 200, 16, Art::Bar, 6, "", "online volume slider track",
      "chosen: drawn at x 16 in a 240-pixel slider"),
    S("IMAGE_MORE_GAMES_LIST_BOTTOM_OV", 10111, 320, 12, Art::Bar, 5, "", "shade at the list's foot",
      "the list is 320 wide"),
    S("IMAGE_MORE_GAMES_LIST_TOP_OV", 10110, 320, 12, Art::Bar, 5, "", "shade at the list's top", "the list is 320 wide"),
    S("IMAGE_COINS_LEFT", 10252, 24, 24, Art::Coin, 1, "", "coins on the store's left", "chosen: a corner ornament"),
    S("IMAGE_COINS_RIGHT", 10253, 24, 24, Art::Coin, 1, "", "coins on the store's right", "chosen: a corner ornament"),
    S("IMAGE_PAUSE_BUTTON_RING", 10101, 48, 48, Art::Ring, 0, "", "ring of a round button",
      "chosen: round buttons of 48 pixels"),
    S("IMAGE_TIP_BRAIN", 10271, 32, 32, Art::Disc, 4, "?", "tip icon: think", kTip),
    S("IMAGE_TIP_COINS", 10272, 32, 32, Art::Disc, 3, "$", "tip icon: coins", kTip),
    S("IMAGE_TIP_EXCLAMATION", 10273, 32, 32, Art::Disc, 0, "!", "tip icon: attention", kTip),
    S("IMAGE_TIP_FRIEND", 10274, 32, 32, Art::Disc, 6, "\xE2\x98\xBA", "tip icon: friend", kTip),
    S("IMAGE_TIP_GEM", 10275, 32, 32, Art::Disc, 2, "\xE2\x97\x86", "tip icon: gem", kTip),
    S("IMAGE_LEADERBOARD_YOUR_SCORE", 10114, 120, 20, Art::Text, 4, "YOUR SCORE", "label: your score",
      "chosen: a heading over a score"),
    S("IMAGE_MYSTERY_CHEST_CLOSED", 10160, 64, 56, Art::Chest, 0, "", "closed mystery chest",
      "chosen: its sparkle is drawn at (30, 8)"),
    S("IMAGE_MORE_GAMES_TRAY_OV_SIDE", 10106, 24, 60, Art::Panel, 3, "", "more-games row frame cap",
      "chosen: the frame is 60 high, clear inside so the title under it reads"),
    S("IMAGE_LEADERBOARD_NEW_HIGH_SCORE", 10113, 140, 24, Art::Text, 3, "NEW HIGH SCORE!", "label: new high score",
      "chosen: a banner over a score"),
    S("IMAGE_GEM_5SECONDS_EMPTY", 10235, 48, 48, Art::Boost, 0, "+5", "empty five-seconds slot", kBoostIcon),
    S("IMAGE_GEM_5SECONDS_FULL", 10230, 48, 48, Art::Boost, 1, "+5", "armed five-seconds boost", kBoostIcon),
    S("IMAGE_GEM_DETONATE_EMPTY", 10233, 48, 48, Art::Boost, 0, "!", "empty detonate slot", kBoostIcon),
    S("IMAGE_GEM_DETONATE_FULL", 10228, 48, 48, Art::Boost, 1, "!", "armed detonate boost", kBoostIcon),
    S("IMAGE_GEM_MULTIPLIER_EMPTY", 10236, 48, 48, Art::Boost, 0, "x2", "empty multiplier slot", kBoostIcon),
    S("IMAGE_GEM_MULTIPLIER_FULL", 10231, 48, 48, Art::Boost, 1, "x2", "armed multiplier boost", kBoostIcon),
    S("IMAGE_GEM_MYSTERY_EMPTY", 10232, 48, 48, Art::Boost, 0, "?", "empty mystery slot", kBoostIcon),
    S("IMAGE_GEM_MYSTERY_FULL", 10227, 48, 48, Art::Boost, 1, "?", "armed mystery boost", kBoostIcon),
    S("IMAGE_GEM_SCRAMBLE_EMPTY", 10234, 48, 48, Art::Boost, 0, "S", "empty scramble slot", kBoostIcon),
    S("IMAGE_GEM_SCRAMBLE_FULL", 10229, 48, 48, Art::Boost, 1, "S", "armed scramble boost", kBoostIcon),
    S("IMAGE_PAUSE_BUTTON_PAUSE", 10103, 24, 24, Art::Disc, 12, "\xE2\x80\x96", "pause symbol",
      "centred in the 48-pixel round button"),
    S("IMAGE_PAUSE_BUTTON_PLAY", 10102, 24, 24, Art::Arrow, 5, "", "play symbol", "centred in the 48-pixel round button"),
    S("IMAGE_SLIDER_BALL_RING", 10097, 44, 44, Art::Ring, 0, "", "ring of the slider ball and check box",
      "the ball is drawn 11 pixels inside it: 22 + 2 x 11"),
    LB_MEDAL(0, 10117, 10138),
    S("IMAGE_LEADERBOARD_MEDAL_1", 10118, 32, 32, Art::Medal, 0, "1", "weekly medal 1", kMedal),
    LB_MEDAL(10, 10127, 10148),
    LB_MEDAL(11, 10128, 10149),
    LB_MEDAL(12, 10129, 10150),
    LB_MEDAL(13, 10130, 10151),
    LB_MEDAL(14, 10131, 10152),
    LB_MEDAL(15, 10132, 10153),
    LB_MEDAL(16, 10133, 10154),
    LB_MEDAL(17, 10134, 10155),
    LB_MEDAL(18, 10135, 10156),
    LB_MEDAL(19, 10136, 10157),
    S("IMAGE_LEADERBOARD_MEDAL_1_GOLD", 10139, 32, 32, Art::Medal, 1, "1", "gold weekly medal 1", kMedal),
    S("IMAGE_LEADERBOARD_MEDAL_2", 10119, 32, 32, Art::Medal, 0, "2", "weekly medal 2", kMedal),
    LB_MEDAL(20, 10137, 10158),
    S("IMAGE_LEADERBOARD_MEDAL_2_GOLD", 10140, 32, 32, Art::Medal, 1, "2", "gold weekly medal 2", kMedal),
    LB_MEDAL(3, 10120, 10141),
    LB_MEDAL(4, 10121, 10142),
    LB_MEDAL(5, 10122, 10143),
    LB_MEDAL(6, 10123, 10144),
    LB_MEDAL(7, 10124, 10145),
    LB_MEDAL(8, 10125, 10146),
    LB_MEDAL(9, 10126, 10147),
    S("IMAGE_MYSTERY_CHEST_OPEN", 10159, 64, 56, Art::Chest, 1, "", "open mystery chest", "as the closed chest"),
    S("IMAGE_DEMO_BG0", 10267, 52, 78, Art::Scene, 0, "", "backdrop preview 1",
      "four in a row, 10 apart, fit a 320-pixel help page, above the caption 80 pixels below their top"),
    S("IMAGE_DEMO_BG1", 10268, 52, 78, Art::Scene, 1, "", "backdrop preview 2", "as the first preview"),
    S("IMAGE_DEMO_BG2", 10269, 52, 78, Art::Scene, 2, "", "backdrop preview 3", "as the first preview"),
    S("IMAGE_DEMO_BG3", 10270, 52, 78, Art::Scene, 3, "", "backdrop preview 4", "as the first preview"),
    S("IMAGE_BLANK_BOOST_BUTTON", 10237, 58, 70, Art::Panel, 8, "", "empty square boost button",
      "chosen: five fit across the boost shelf, 60 pixels apart, with a 2-pixel gap; the 48-pixel icon at (6, 6); "
      "a dark tab below the 58-pixel square holds the price written at baseline 64"),
    S("IMAGE_BOOST_BUTTON_BACKPLATE", 10238, 58, 66, Art::Panel, 2, "", "plate under a boost buy button",
      "a 58-pixel button with room for its price"),
    S("IMAGE_EMPTY_BOOST", 10224, 48, 48, Art::Boost, 0, "", "empty boost slot", kBoostIcon),
    S("IMAGE_FB_AVATAR_BADGE", 10018, 46, 46, Art::Ring, 0, "", "frame round the player's picture",
      "chosen: the one-minute pill draws the 34-pixel picture 6 pixels in from this frame's corner, so the frame "
      "holds it on every side"),
    S("IMAGE_FB_CONNECT_BADGE", 10017, 118, 50, Art::Button, 6, "f", "social-network connect badge",
      "chosen: the one-minute pill takes this badge's size to place the player's picture and its label: half "
      "the height puts the picture's frame in the pill's middle, half the width moves the label right as far "
      "as the pill's straight part reaches, the closest it comes to clearing the picture"),
    S("IMAGE_OPTIONS_BUTTON", 10013, 48, 48, Art::Disc, 12, "\xE2\x9A\x99", "options button symbol",
      "as the round buttons"),
    S("IMAGE_SCRAPBOOK_TOOLTIP", 10169, 100, 40, Art::Panel, 0, "", "tooltip bubble", "chosen: holds two short lines"),
    S("IMAGE_MONEY_SPARKLE2", 10266, 32, 32, Art::Sparkle, 1, "", "sparkle on the coins", "chosen: a small twinkle"),
    S("IMAGE_SCRAPBOOK_BACK_BUTTON_OV", 10171, 60, 36, Art::Ring, 1, "", "highlight over the scrapbook back button",
      "the back button's size"),
    S("IMAGE_5SECONDS", 10279, 48, 48, Art::Boost, 0, "+5", "five-seconds boost, none",
      "the buy buttons take the boost's \"none\" icon by number (10276 + the boost), which for the "
      "five-seconds boost is this one: it looks as the other four"),
    S("IMAGE_5SECONDS_GREEN", 10284, 48, 48, Art::Boost, 1, "+5", "five-seconds boost, available", kBoostIcon),
    S("IMAGE_5SECONDS_PINK", 10289, 48, 48, Art::Boost, 2, "+5", "five-seconds boost, chosen", kBoostIcon),
    S("IMAGE_DETONATE_EMPTY", 10277, 48, 48, Art::Boost, 0, "!", "detonate boost, none", kBoostIcon),
    S("IMAGE_DETONATE_GREEN", 10282, 48, 48, Art::Boost, 1, "!", "detonate boost, available", kBoostIcon),
    S("IMAGE_DETONATE_PINK", 10287, 48, 48, Art::Boost, 2, "!", "detonate boost, chosen", kBoostIcon),
    S("IMAGE_MULTIPLIER_EMPTY", 10280, 48, 48, Art::Boost, 0, "x2", "multiplier boost, none", kBoostIcon),
    S("IMAGE_MULTIPLIER_GREEN", 10285, 48, 48, Art::Boost, 1, "x2", "multiplier boost, available", kBoostIcon),
    S("IMAGE_MULTIPLIER_PINK", 10290, 48, 48, Art::Boost, 2, "x2", "multiplier boost, chosen", kBoostIcon),
    S("IMAGE_MYSTERY_EMPTY", 10276, 48, 48, Art::Boost, 0, "?", "mystery boost, none", kBoostIcon),
    S("IMAGE_MYSTERY_GREEN", 10281, 48, 48, Art::Boost, 1, "?", "mystery boost, available", kBoostIcon),
    S("IMAGE_MYSTERY_PINK", 10286, 48, 48, Art::Boost, 2, "?", "mystery boost, chosen", kBoostIcon),
    S("IMAGE_SCRAMBLER_EMPTY", 10278, 48, 48, Art::Boost, 0, "S", "scramble boost, none", kBoostIcon),
    S("IMAGE_SCRAMBLER_GREEN", 10283, 48, 48, Art::Boost, 1, "S", "scramble boost, available", kBoostIcon),
    S("IMAGE_SCRAMBLER_PINK", 10288, 48, 48, Art::Boost, 2, "S", "scramble boost, chosen", kBoostIcon),
    S("IMAGE_SOLD", 10225, 52, 24, Art::Text, 5, "SOLD", "label: sold",
      "chosen: across the icon area of a 64-pixel boost button, drawn 6 pixels in"),
    S("IMAGE_TURBO_SLIDER", 10258, 32, 32, Art::Disc, 3, "", "online slider thumb", "chosen: the slider's height"),
    S("IMAGE_CHECKBOX_CHECKED", 10095, 24, 24, Art::Check, 1, "", "check box, ticked", "centred in the 44-pixel ring"),
    S("IMAGE_SLIDER_BALL", 10098, 22, 22, Art::Disc, 3, "", "slider ball", "drawn 11 pixels inside the 44-pixel ring"),
    S("IMAGE_CHECKBOX_UNCHECKED", 10096, 24, 24, Art::Check, 2, "", "check box, empty", "centred in the 44-pixel ring"),
    S("IMAGE_MYSTERY_CHEST_SPARKLE", 10161, 24, 24, Art::Sparkle, 2, "", "sparkle on the chest",
      "rotated about its centre at (30, 8) of the chest"),
    S("IMAGE_ARROW_UP", 10086, 24, 24, Art::Arrow, 0, "", "arrow up on the help pages", "centred on a gem's edge"),
    S("IMAGE_ARROW_RIGHT", 10087, 24, 24, Art::Arrow, 1, "", "arrow right on the help pages", "as the up arrow"),
    S("IMAGE_MONEY_SPARKLE", 10265, 32, 32, Art::Sparkle, 1, "", "sparkle on the money sack", "chosen: a small twinkle"),
    S("IMAGE_SLIDER_RING", 10100, 220, 16, Art::Bar, 7, "", "slider track", "the fill starts at x 16, 3 pixels down"),
    S("IMAGE_HELP_INDICATOR_ARROW", 10022, 19, 19, Art::Glow, 1, "", "highlight of the hint arrow",
      "fixed by the game: a 19 by 19 cel"),
    S("IMAGE_HIGHLIGHT_ARROW", 10226, 32, 32, Art::Arrow, 2, "", "arrow pointing at a boost", kSmallIcon),
    S("IMAGE_LEADERBOARD_FRIEND_ARROW", 10213, 16, 16, Art::Arrow, 1, "", "marker of a friend's row", kSmallIcon),
    S("IMAGE_LEADERBOARD_PLAYER_ARROW", 10212, 16, 16, Art::Arrow, 3, "", "marker of the player's row", kSmallIcon),
    S("IMAGE_FB_USERPIC_OV", 10019, 20, 20, Art::Disc, 6, "f", "badge over a friend's picture",
      "over the corner of a 34-pixel picture"),
    S("IMAGE_SCRAPBOOK_CHART_POINT", 10168, 12, 12, Art::Disc, 3, "", "a point on the score chart", kSmallIcon),
    S("IMAGE_MORE_GAMES_TRAY_OV_FILL", 10107, 8, 60, Art::Panel, 3, "", "more-games row frame middle", "as high as its cap"),
    S("IMAGE_SCROLL_INDICATOR", 10105, 6, 24, Art::Bar, 7, "", "scroll position marker", "chosen: a thin thumb"),
    S("IMAGE_SLIDER_FILL", 10099, 8, 10, Art::Bar, 2, "", "filled part of the slider", "stretched along the track"),
};
#undef LB_MEDAL

// Ties each sheet's names and size to its rows. The arrays convert to the sprites view without
// being copied, so they have to be defined above and live as long as this table, which their
// static storage ensures. The two numbers are the sheet's width and height, and each row has to
// fit in them: IMAGE_FIRE_RING is 1000 wide, so the extras sheet could not be halved to 512. A new
// array of sprites stays out of lookups and counts until it has an entry here. This order, not
// that of the arrays above, is the order in which the functions below visit the sheets.
constexpr AtlasSheet kSheets[] = {
    {"IMAGE_SHELL", "shell", "UnpackShellAtlasImages", 1024, 1024, kShell},
    {"IMAGE_SHELL2", "shell2", "UnpackShell2AtlasImages", 1024, 1024, kShell2},
    {"IMAGE_GAME", "game", "UnpackGameAtlasImages", 1024, 1024, kGame},
    {"IMAGE_GAME2", "game2", "UnpackGame2AtlasImages", 512, 128, kGame2},
    {"IMAGE_EXTRAS", "extras", "UnpackExtrasAtlasImages", 1024, 512, kExtras},
    {"IMAGE_ADDITIVES", "additives", "UnpackAdditivesAtlasImages", 1024, 512, kAdditives},
};

} // namespace

// Returns a view of the constant table, not a copy, so there is nothing to free and the caller may
// keep it for the whole run. The table is filled in at compile time, so the view is also usable
// from code that runs before main.
std::span<const AtlasSheet> AtlasSheets() { return kSheets; }

// Adds up the rows of all sheets. It counts sprites, not cels: IMAGE_GEM1 holds ten cels and adds
// one, while an LB_MEDAL line adds two because it stands for two rows. The three smallest sheets,
// for example, give 6 for game2, 4 for extras and 9 for additives, 19 together.
int AtlasSpriteCount() {
    int count = 0;
    // Goes through kSheets instead of naming the arrays, so a sheet added there is counted without
    // a change here.
    for (const AtlasSheet& sheet : kSheets)
        count += static_cast<int>(sheet.sprites.size());
    // The sum is taken anew on each call. That is cheap, with one addition per sheet, and it
    // leaves no stored total that could fall out of step with the rows.
    return count;
}

// Finds a row by its full name, case included, reading the sheets in the order of kSheets and the
// rows in the order they are written. The whole name has to match, so "IMAGE_GEM1" does not stop
// at "IMAGE_GEM1_SHRINK". If a name were listed twice, the first row would be returned and the
// other could not be reached, so names need to stay unique across all the sheets, not just within
// one. The result points into the constant table: the caller must not free it and may keep it.
const AtlasSprite* FindAtlasSprite(std::string_view name) {
    // Both loops take references on purpose. The address of the matching sprite is returned, and
    // with a copy in the inner loop it would point at a local variable that is gone once the
    // function ends.
    for (const AtlasSheet& sheet : kSheets)
        for (const AtlasSprite& sprite : sheet.sprites)
            if (name == sprite.name)
                return &sprite;
    // No row has this name, which includes an empty name, since every row has one. Callers have to
    // test for null before they use the result.
    return nullptr;
}

} // namespace AssetGen
