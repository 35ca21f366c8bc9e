#pragma once
// The game's 82 sound effects: identifier, file name and how each is made,
// chosen for what the game plays it for (a click, a match, a cascade step, an
// explosion, a rare gem's arrival and so on).

#include <string>
#include <vector>

#include "tools/assetgen/audio/Synth.h"

namespace AssetGen {

struct SoundSpec {
    std::string id;    // "SOUND_BAD"
    std::string stem;  // written as "sounds/<stem>.caf"
    std::vector<Partial> partials;
};

// Effects are mono 16-bit at this rate.
inline constexpr int kEffectRate = 22050;

const std::vector<SoundSpec>& SoundCatalogue();

} // namespace AssetGen
