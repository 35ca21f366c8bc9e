#pragma once
// The catalogue of every atlas sub-image: which sheet it lives on, its size,
// its cel grid and animation, how it is drawn and why it has that size. The
// sheet layout, the sheet pictures and the game's unpack tables are all made
// from this one table, so they can never disagree.

#include <span>
#include <string_view>

namespace AssetGen {

// The interface colour of the boxes that white text is written on (alerts):
// dark and opaque, so the text reads at more than 4.5:1 on any backdrop.
inline constexpr int kDuskPanel = 13;

// Added to a creature's variant: the figure stands on a plinth in the upper
// part of its picture.
inline constexpr int kOnPlinth = 10;

// How a sub-image is drawn; the sprite's variant and label refine it.
enum class Art {
    Gem,          // variant = colour; cels turn the gem
    GemShrink,    // variant = colour; cels shrink it away
    GemGlow,      // one row per colour; cels move a highlight
    StarGem,      // variant = colour; the gem inside a glowing star
    StarBurst,    // rotating star sparkle over a gem
    Puck,         // multiplier puck, variant = colour (7 = the cat's puck)
    Text,         // the label as bold outlined text (numbers, titles)
    Pill,         // button pill strip; one colour per cel
    Ring,         // outline ring around a pill or a round button
    Button,       // rounded button with its label; variant 1 = held
    Disc,         // round icon with the label as its symbol; variant = colour
    Boost,        // boost icon; label = symbol, variant 0 empty, 1 green, 2 pink
    Check,        // check box (variant 0) or check mark (variant 1)
    Arrow,        // variant 0 up, 1 right, 2 down, 3 left, 4 a gold swirl, 5 a white head
    Bar,          // gradient bar piece; variant = colour
    Panel,        // a panel piece (corner, edge, fill) or a whole panel; variant = colour
    Card,         // a panel with a heading strip (and the label in it, if any)
    Medal,        // medal with the label; variant 0 grey, 1 gold, 2 rank badge (no number:
                  // one stud per ten ranks of the label)
    Coin,         // gold coin; cels spin it
    CoinTray,     // coins dropping into a gold dish on a dark plate, room for a number
    Chest,        // mystery chest, variant 1 = open
    Glow,         // soft round glow; variant = colour
    Sparkle,      // twinkle cels
    Shard,        // gem fragment cels
    Explosion,    // flash cels
    FireRing,     // ring of fire cels
    BlackHole,    // vortex cels
    Smoke,        // smoke puff cels
    Flame,        // a flame; variant = size step
    Throbber,     // activity indicator cels
    Laser,        // laser beam
    Lightning,    // lightning tile; variant = shape
    Grid,         // the 8 by 8 board grid
    Creature,     // a figure: 0 Darozidir, 1 Doz'a Ziz, 2 Vevarez, 3 Winky, 4-7 Winky's
                  // eyes and beak, 8 the anchovy; label = name under it;
                  // kOnPlinth + 0 to 2: a rare gem's figure standing on a plinth
    Logo,         // the game's name
    FontLayer,    // a font layer image, painted whole from the font step's glyph sheet
    Scene,        // a small backdrop picture; variant = palette
    Sunburst,     // rays
};

struct AtlasSprite {
    const char* name;      // identifier and global's name
    int atlasNumber;       // 10001 to 10358
    int width;
    int height;
    int rows;              // cel grid
    int cols;
    Art art;
    int variant;
    const char* label;     // text or symbol drawn on it, may be empty
    const char* shows;     // what a player sees
    const char* reason;    // why it has this size
    int fixedX = -1;       // a position the game's tables fix, else -1
    int fixedY = -1;
    int animType = 0;      // AnimInfo type; 0 = still
    int frameDelay = 0;    // ticks per cel when animated
};

struct AtlasSheet {
    const char* sheetId;        // the resource identifier, e.g. "IMAGE_SHELL"
    const char* fileStem;       // written as "images/<stem>.png"
    const char* unpackFunction; // the game's function that cuts this sheet
    int width;                  // powers of two
    int height;
    std::span<const AtlasSprite> sprites; // in the order the game cuts them
};

// The six sheets in the order their resource identifiers are numbered
// (IMAGE_SHELL first).
std::span<const AtlasSheet> AtlasSheets();

// Total number of sub-images over all sheets (358).
int AtlasSpriteCount();

// The sprite with this name, or null.
const AtlasSprite* FindAtlasSprite(std::string_view name);

} // namespace AssetGen
