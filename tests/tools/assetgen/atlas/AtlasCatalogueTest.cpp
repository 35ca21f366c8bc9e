#include "tools/assetgen/atlas/AtlasCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/assetgen/atlas/AtlasLayout.h"

namespace AssetGen {
namespace {

struct PlacedSprite {
    const AtlasSprite* sprite;
    SpritePlacement at;
};

std::vector<PlacedSprite> LayOut(const AtlasSheet& sheet) {
    std::vector<SpritePlacement> placements;
    std::string error;
    EXPECT_TRUE(LayOutSheet(sheet, placements, error)) << error;
    std::vector<PlacedSprite> placed;
    for (size_t i = 0; i < placements.size(); ++i)
        placed.push_back({&sheet.sprites[i], placements[i]});
    return placed;
}

const AtlasSheet* FindSheet(const std::string& id) {
    for (const AtlasSheet& sheet : AtlasSheets())
        if (id == sheet.sheetId)
            return &sheet;
    return nullptr;
}

TEST(AtlasCatalogueTest, SixSheetsHoldTheirTablesRowCounts) {
    const struct {
        const char* sheet;
        const char* unpack;
        size_t rows;
    } expected[] = {
        {"IMAGE_SHELL", "UnpackShellAtlasImages", 141},   {"IMAGE_SHELL2", "UnpackShell2AtlasImages", 92},
        {"IMAGE_GAME", "UnpackGameAtlasImages", 106},     {"IMAGE_GAME2", "UnpackGame2AtlasImages", 6},
        {"IMAGE_EXTRAS", "UnpackExtrasAtlasImages", 4},   {"IMAGE_ADDITIVES", "UnpackAdditivesAtlasImages", 9},
    };
    const auto sheets = AtlasSheets();
    ASSERT_EQ(sheets.size(), std::size(expected));
    for (size_t i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(expected[i].sheet);
        EXPECT_STREQ(sheets[i].sheetId, expected[i].sheet); // in resource-table order: ids 0 to 5
        EXPECT_STREQ(sheets[i].unpackFunction, expected[i].unpack);
        EXPECT_EQ(sheets[i].sprites.size(), expected[i].rows);
    }
    EXPECT_EQ(AtlasSpriteCount(), 358);
}

TEST(AtlasCatalogueTest, NamesAndNumbersAreUniqueAndNumbersRunFrom10001To10358) {
    std::set<std::string> names;
    std::set<int> numbers;
    for (const AtlasSheet& sheet : AtlasSheets())
        for (const AtlasSprite& sprite : sheet.sprites) {
            SCOPED_TRACE(sprite.name);
            EXPECT_EQ(std::string(sprite.name).rfind("IMAGE_", 0), 0u);
            EXPECT_TRUE(names.insert(sprite.name).second) << "name used twice";
            EXPECT_TRUE(numbers.insert(sprite.atlasNumber).second) << "number used twice";
            EXPECT_GT(sprite.width, 0);
            EXPECT_GT(sprite.height, 0);
            EXPECT_GE(sprite.rows, 1);
            EXPECT_GE(sprite.cols, 1);
            EXPECT_NE(std::string(sprite.shows), "");
            EXPECT_NE(std::string(sprite.reason), "");
        }
    ASSERT_EQ(numbers.size(), 358u);
    EXPECT_EQ(*numbers.begin(), 10001);
    EXPECT_EQ(*numbers.rbegin(), 10358);
}

TEST(AtlasCatalogueTest, AtlasNumbersNamedByTheGameLandOnTheirImages) {
    const struct {
        const char* name;
        int number;
    } rows[] = {
        {"IMAGE_TUNNEL_END", 10001},      {"IMAGE_VEVAREZ_FIRE5", 10358},   {"IMAGE_THROBBER", 10193},
        {"IMAGE_GEM_MYSTERY_EMPTY", 10232}, {"IMAGE_GEM_MULTIPLIER_EMPTY", 10236}, {"IMAGE_RANK_MEDAL_10", 10291},
        {"IMAGE_RANK_MEDAL_100", 10300},  {"IMAGE_GEM0", 10025},            {"IMAGE_GEM_ADD", 10047},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AtlasSprite* sprite = FindAtlasSprite(row.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->atlasNumber, row.number);
    }
    EXPECT_EQ(FindAtlasSprite("IMAGE_NOT_THERE"), nullptr);
}

TEST(AtlasCatalogueTest, TellingRowsHaveTheirRectanglesGridsAndAnimation) {
    const struct {
        const char* sheet;
        const char* name;
        int x, y, w, h, rows, cols, animType, frameDelay;
    } rows[] = {
        {"IMAGE_SHELL", "IMAGE_THROBBER", 892, 197, 91, 208, 8, 1, 3, 50},
        {"IMAGE_SHELL", "IMAGE_MAINMENU_BUTTONS", 1, 1, 265, 615, 5, 1, 0, 0},
        {"IMAGE_SHELL", "IMAGE_SMALL_BUTTONS", 535, 1, 315, 104, 2, 3, 0, 0},
        {"IMAGE_ADDITIVES", "IMAGE_GEM_ADD", 1, 1, 400, 280, 7, 10, 0, 0},
        {"IMAGE_GAME", "IMAGE_GEM0", 294, 707, 400, 40, 1, 10, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const AtlasSheet* sheet = FindSheet(row.sheet);
        ASSERT_NE(sheet, nullptr);
        bool found = false;
        for (const PlacedSprite& placed : LayOut(*sheet)) {
            if (row.name != std::string(placed.sprite->name))
                continue;
            found = true;
            EXPECT_EQ(placed.at.x, row.x);
            EXPECT_EQ(placed.at.y, row.y);
            EXPECT_EQ(placed.sprite->width, row.w);
            EXPECT_EQ(placed.sprite->height, row.h);
            EXPECT_EQ(placed.sprite->rows, row.rows);
            EXPECT_EQ(placed.sprite->cols, row.cols);
            EXPECT_EQ(placed.sprite->animType, row.animType);
            EXPECT_EQ(placed.sprite->frameDelay, row.frameDelay);
        }
        EXPECT_TRUE(found) << "not on " << row.sheet;
    }
}

TEST(AtlasCatalogueTest, OnlyTheThrobberAnimates) {
    for (const AtlasSheet& sheet : AtlasSheets())
        for (const AtlasSprite& sprite : sheet.sprites) {
            SCOPED_TRACE(sprite.name);
            EXPECT_EQ(sprite.animType != 0, std::string(sprite.name) == "IMAGE_THROBBER");
        }
}

TEST(AtlasCatalogueTest, GemsAndTheirEffectsUseFortyPixelCels) {
    for (const char* name : {"IMAGE_GEM0", "IMAGE_GEM3", "IMAGE_GEM6", "IMAGE_GEM0_SHRINK", "IMAGE_GEM6_SHRINK",
                             "IMAGE_GEM_ADD", "IMAGE_GEM_ADD_WHITE", "IMAGE_GEM_LIGHTING", "IMAGE_WILDCARD_DESTROYER"}) {
        SCOPED_TRACE(name);
        const AtlasSprite* sprite = FindAtlasSprite(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->width / sprite->cols, 40);
        EXPECT_EQ(sprite->height / sprite->rows, 40);
    }
}

// The hub lays its status bar at y 291 and its coin counter at y 320, and
// places the bar's buttons at y -1 inside the bar, which clips its children:
// a shorter bar leaves a gap, a taller face loses its lower half.
TEST(AtlasCatalogueTest, HubStatusBarFillsItsRowAndItsButtonsFitInIt) {
    const AtlasSprite* bar = FindAtlasSprite("IMAGE_BG_STATUS_BAR");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->height, 320 - 291);
    EXPECT_EQ(bar->width, 320);
    for (const char* name : {"IMAGE_LOGIN_SELECTED", "IMAGE_LOGIN_UNSELECTED", "IMAGE_LOGOUT_SELECTED",
                             "IMAGE_LOGOUT_UNSELECTED", "IMAGE_REFRESH_BUTTON_SELECTED",
                             "IMAGE_REFRESH_BUTTON_UNSELECTED"}) {
        SCOPED_TRACE(name);
        const AtlasSprite* face = FindAtlasSprite(name);
        ASSERT_NE(face, nullptr);
        EXPECT_LE(face->height - 1, bar->height);
    }
    // The log-out face and the refresh button side by side, one eighth of
    // the face's width apart, leave room for the status text at the left.
    const AtlasSprite* logout = FindAtlasSprite("IMAGE_LOGOUT_UNSELECTED");
    const AtlasSprite* refresh = FindAtlasSprite("IMAGE_REFRESH_BUTTON_UNSELECTED");
    EXPECT_GE(bar->width - refresh->width - logout->width - logout->width / 8, 8 + 150);
}

// The landscape one-minute options over a game stack a row of option
// buttons at y 200 over BACK and QUIT, which end 10 pixels above the foot of
// the 320-pixel screen: a button (as high as its ring) taller than 55 pixels
// makes the two rows overlap.
TEST(AtlasCatalogueTest, TwoRowsOfOptionButtonsFitUnderTheLandscapeOptions) {
    const AtlasSprite* ring = FindAtlasSprite("IMAGE_TURBO_OPTION_BORDER");
    const AtlasSprite* pill = FindAtlasSprite("IMAGE_TURBO_OPTION_BUTTON");
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(pill, nullptr);
    EXPECT_LE(200 + ring->height, 320 - 10 - ring->height);
    EXPECT_LE(pill->height, ring->height);
    EXPECT_LE(pill->width, ring->width);
}

// The boost shelf sets its five buy buttons 60 pixels apart from x 17, each
// as wide as its plate, with the blank tile drawn at its left edge: wider art
// makes neighbours overlap and pushes the last one off the 320-pixel shelf.
TEST(AtlasCatalogueTest, FiveBoostTilesSitSideBySideOnTheShelf) {
    const AtlasSprite* plate = FindAtlasSprite("IMAGE_BOOST_BUTTON_BACKPLATE");
    const AtlasSprite* tile = FindAtlasSprite("IMAGE_BLANK_BOOST_BUTTON");
    const AtlasSprite* icon = FindAtlasSprite("IMAGE_MYSTERY_PINK");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(tile, nullptr);
    ASSERT_NE(icon, nullptr);
    constexpr int kFirstX = 17, kPitch = 60, kShelfWidth = 320, kMinGap = 2;
    for (const AtlasSprite* art : {plate, tile}) {
        SCOPED_TRACE(art->name);
        EXPECT_LE(art->width + kMinGap, kPitch) << "neighbouring tiles overlap";
        EXPECT_LE(kFirstX + 4 * kPitch + art->width, kShelfWidth) << "the last tile runs off the shelf";
    }
    EXPECT_LE(tile->width, plate->width);
    // The boost icon fits inside the tile's square (a price tab hangs below it).
    EXPECT_GE(tile->height, tile->width);
    EXPECT_GT(tile->width, icon->width);
    EXPECT_EQ((tile->width - icon->width) % 2, 0);
}

TEST(AtlasLayoutTest, EverySheetIsAPowerOfTwoAndItsImagesKeepMarginAndGap) {
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    for (const AtlasSheet& sheet : AtlasSheets()) {
        SCOPED_TRACE(sheet.sheetId);
        EXPECT_TRUE(powerOfTwo(sheet.width));
        EXPECT_TRUE(powerOfTwo(sheet.height));
        const auto placed = LayOut(sheet);
        ASSERT_EQ(placed.size(), sheet.sprites.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto& a = placed[i];
            SCOPED_TRACE(a.sprite->name);
            EXPECT_GE(a.at.x, 1);
            EXPECT_GE(a.at.y, 1);
            EXPECT_LE(a.at.x + a.sprite->width, sheet.width - 1);
            EXPECT_LE(a.at.y + a.sprite->height, sheet.height - 1);
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const auto& b = placed[j];
                const bool apart = a.at.x + a.sprite->width + 2 <= b.at.x || b.at.x + b.sprite->width + 2 <= a.at.x ||
                                   a.at.y + a.sprite->height + 2 <= b.at.y || b.at.y + b.sprite->height + 2 <= a.at.y;
                EXPECT_TRUE(apart) << "closer than 2 pixels to " << b.sprite->name;
            }
        }
    }
}

// A small sheet of the test's own, to see the layout's failures.
class AtlasLayoutFailureTest : public ::testing::Test {
protected:
    static AtlasSprite Sprite(const char* name, int w, int h, int x = -1, int y = -1) {
        AtlasSprite s{name, 10001, w, h, 1, 1, Art::Panel, 0, "", "test", "test"};
        s.fixedX = x;
        s.fixedY = y;
        return s;
    }

    bool Lay(std::vector<AtlasSprite> const& sprites, std::string& error) {
        mSprites = sprites;
        const AtlasSheet sheet{"IMAGE_TEST", "test", "UnpackTest", 64, 64, mSprites};
        return LayOutSheet(sheet, mPlacements, error);
    }

    std::vector<AtlasSprite> mSprites;
    std::vector<SpritePlacement> mPlacements;
};

TEST_F(AtlasLayoutFailureTest, RefusesFixedRowsOffTheSheetOrOverAnotherAndSheetsTooSmall) {
    const struct {
        const char* name;
        std::vector<AtlasSprite> sprites;
        const char* blamed;
    } rows[] = {
        {"fixed row touching the edge", {Sprite("IMAGE_EDGE", 10, 10, 0, 5)}, "IMAGE_EDGE"},
        {"fixed row past the far edge", {Sprite("IMAGE_WIDE", 63, 10, 1, 1)}, "IMAGE_WIDE"},
        {"fixed rows one pixel apart", {Sprite("IMAGE_A", 10, 10, 1, 1), Sprite("IMAGE_B", 10, 10, 12, 1)}, "IMAGE_B"},
        {"no room left", {Sprite("IMAGE_BIG", 50, 50), Sprite("IMAGE_MORE", 20, 20)}, "IMAGE_MORE"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(Lay(row.sprites, error));
        EXPECT_NE(error.find(row.blamed), std::string::npos) << error;
        EXPECT_NE(error.find("IMAGE_TEST"), std::string::npos) << error;
    }
}

TEST_F(AtlasLayoutFailureTest, PacksAroundFixedRowsExactlyTwoPixelsApart) {
    std::string error;
    ASSERT_TRUE(Lay({Sprite("IMAGE_FREE", 20, 20), Sprite("IMAGE_FIXED", 10, 10, 1, 1)}, error)) << error;
    EXPECT_EQ(mPlacements[1].x, 1);
    EXPECT_EQ(mPlacements[1].y, 1);
    EXPECT_EQ(mPlacements[0].x, 13); // right of the fixed row, 2 pixels on
    EXPECT_EQ(mPlacements[0].y, 1);
}

} // namespace
} // namespace AssetGen
