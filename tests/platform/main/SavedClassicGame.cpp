/*
 * Decodes the game in a home folder's normal.sav, puts such a game into text, and builds the
 * script and arguments of a headless run in such a folder.
 */
#include "tests/platform/main/SavedClassicGame.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ZrTest {

std::optional<Nuzo::SavedGame> SavedClassicGame(const TempDir& home) {
    const std::string bytes = home.ReadFile("normal.sav");
    Nuzo::SavedGame game;
    std::string why;
    if (!Nuzo::DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, game, why)) {
        // Does not stop the test, so the caller must check for an empty result before using the
        // game.
        ADD_FAILURE() << "normal.sav (" << bytes.size() << " bytes) does not decode: " << why;
        return std::nullopt;
    }
    return game;
}

std::string Describe(const Nuzo::SavedGame& game) {
    std::string text = "level " + std::to_string(game.level) + ", " + std::to_string(game.score) + " points:";
    for (size_t cell = 0; cell < game.gems.size(); ++cell) {
        if (cell % Nuzo::kBoardCells == 0) text += "\n";
        // A gem of colour 3 shows as "3*" with power and "3 " without; one-digit colours keep the
        // columns aligned with the empty cells.
        text +=
            game.hasGem[cell] ? std::to_string(game.gems[cell].mColor) + (game.gems[cell].mIsPower ? "*" : " ") : ". ";
    }
    return text;
}

std::vector<std::string> SwapThenPlayOnArgs(const TempDir& home, const TempDir& shots) {
    // The drag goes 40 points left, from x 180 to 140; 360000 steps make the hour at 100 a second.
    shots.WriteFile("script.txt", "300 touch began 160 133\n302 touch ended 160 133\n"
                                  "1000 touch began 180 185\n1003 touch moved 140 185\n"
                                  "1006 touch ended 140 185\n"
                                  "1300 shot played.png\n360000 end\n");
    return {"--headless", "--home", home.Path(), "--board-seed", "7", "--script", shots / "script.txt",
            "--shots", shots.Path()};
}

} // namespace ZrTest
