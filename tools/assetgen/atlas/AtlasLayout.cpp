/*
 * Greedy rectangle packing for one sheet, in two passes over its sprites. The first pass pins the
 * sprites that have a fixed position, and the second takes the rest, tallest first, and gives each
 * the first candidate corner that fits. Both passes append to one list of placed boxes, which
 * serves as the obstacles for later sprites and as the source of the corners they may try. A
 * placed box is never moved, so the fixed ones have to go first.
 */
#include "tools/assetgen/atlas/AtlasLayout.h"

#include <algorithm>
#include <numeric>

namespace AssetGen {
namespace {

struct Box {
    int x, y, w, h;
};

bool InsideSheet(const Box& box, const AtlasSheet& sheet) {
    return box.x >= kSheetMargin && box.y >= kSheetMargin && box.x + box.w <= sheet.width - kSheetMargin &&
           box.y + box.h <= sheet.height - kSheetMargin;
}

// True when the two boxes come closer than the gap.
bool Crowds(const Box& a, const Box& b) {
    // Apart on one axis is enough, and exactly the gap is allowed: beside a box at x 1 that is 10
    // wide, x 13 passes and x 12 is too close.
    return a.x < b.x + b.w + kSpriteGap && b.x < a.x + a.w + kSpriteGap && a.y < b.y + b.h + kSpriteGap &&
           b.y < a.y + a.h + kSpriteGap;
}

bool Fits(const Box& box, const AtlasSheet& sheet, const std::vector<Box>& placed) {
    return InsideSheet(box, sheet) &&
           std::none_of(placed.begin(), placed.end(), [&](const Box& other) { return Crowds(box, other); });
}

// Candidate corners: the sheet's corner, and beside or below every placed box.
std::vector<Box> Candidates(const std::vector<Box>& placed, int w, int h) {
    std::vector<Box> spots{{kSheetMargin, kSheetMargin, w, h}};
    for (const Box& b : placed) {
        spots.push_back({b.x + b.w + kSpriteGap, b.y, w, h});
        spots.push_back({b.x, b.y + b.h + kSpriteGap, w, h});
        spots.push_back({kSheetMargin, b.y + b.h + kSpriteGap, w, h});
    }
    // The caller takes the first spot that fits, so this order decides the result. Spots that
    // compare equal are identical boxes, so an unstable sort does no harm.
    std::sort(spots.begin(), spots.end(), [](const Box& a, const Box& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return spots;
}

} // namespace

bool LayOutSheet(const AtlasSheet& sheet, std::vector<SpritePlacement>& placements, std::string& error) {
    const auto& sprites = sheet.sprites;
    placements.assign(sprites.size(), {});
    std::vector<Box> placed;

    for (size_t i = 0; i < sprites.size(); ++i) {
        const AtlasSprite& s = sprites[i];
        // A negative fixedX alone marks a sprite as free; fixedY is not consulted.
        if (s.fixedX < 0)
            continue;
        Box box{s.fixedX, s.fixedY, s.width, s.height};
        if (!Fits(box, sheet, placed)) {
            error = std::string(s.name) + ": its fixed place lies off " + sheet.sheetId + " or over another";
            return false;
        }
        placed.push_back(box);
        placements[i] = {box.x, box.y};
    }

    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Stable, so sprites of equal size keep their catalogue order and the layout stays repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const AtlasSprite& sa = sprites[a];
        const AtlasSprite& sb = sprites[b];
        return sa.height != sb.height ? sa.height > sb.height : sa.width > sb.width;
    });

    for (size_t i : order) {
        const AtlasSprite& s = sprites[i];
        if (s.fixedX >= 0)
            continue;
        bool done = false;
        for (const Box& spot : Candidates(placed, s.width, s.height)) {
            if (Fits(spot, sheet, placed)) {
                placed.push_back(spot);
                placements[i] = {spot.x, spot.y};
                done = true;
                break;
            }
        }
        if (!done) {
            error = std::string(s.name) + ": no room left on " + sheet.sheetId;
            return false;
        }
    }
    return true;
}

} // namespace AssetGen
