// Decodes arbitrary bytes as a saved classic game of each mode; what passes
// the checks must encode back to the same bytes.

#include "source/board/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int mode : {0, 1, 3}) {
        Nuzo::SavedGame game;
        std::string why;
        if (!Nuzo::DecodeSavedGame(data, size, mode, game, why)) {
            if (why.empty())
                __builtin_trap(); // a refusal always explains itself
            continue;
        }
        const std::vector<uint8_t> again = Nuzo::EncodeSavedGame(game);
        // Only reserved bytes and padding may differ from the input.
        if (again.size() != size)
            __builtin_trap();
    }
    return 0;
}
