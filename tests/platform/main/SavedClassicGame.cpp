#include "tests/platform/main/SavedClassicGame.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ZrTest {

std::optional<Nuzo::SavedGame> SavedClassicGame(const TempDir& home) {
    const std::string bytes = home.ReadFile("normal.sav");
    Nuzo::SavedGame game;
    std::string why;
    if (!Nuzo::DecodeSavedGame(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, game, why)) {
        ADD_FAILURE() << "normal.sav (" << bytes.size() << " bytes) does not decode: " << why;
        return std::nullopt;
    }
    return game;
}

std::string Describe(const Nuzo::SavedGame& game) {
    std::string text = "level " + std::to_string(game.level) + ", " + std::to_string(game.score) + " points:";
    for (size_t cell = 0; cell < game.gems.size(); ++cell) {
        if (cell % Nuzo::kBoardCells == 0) text += "\n";
        text +=
            game.hasGem[cell] ? std::to_string(game.gems[cell].mColor) + (game.gems[cell].mIsPower ? "*" : " ") : ". ";
    }
    return text;
}

} // namespace ZrTest
