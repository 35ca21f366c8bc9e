#pragma once
// The game's music, "music/RidiveDididor.caf": a 16-second loop at 120 beats
// a minute over the chords C, A minor, F and G, with a bass on the beats, a
// soft chord pad and an eighth-note arpeggio. Every note ends inside the loop,
// so it repeats without a seam.

#include <cstdint>
#include <vector>

namespace AssetGen {

inline constexpr int kMusicRate = 22050;
inline constexpr double kMusicLoopSeconds = 16.0;

std::vector<std::int16_t> RenderMusicLoop();

} // namespace AssetGen
