#include "tools/assetgen/AssetGenSteps.h"
#include "tools/assetgen/atlas/FileWrite.h"
#include "tools/assetgen/audio/CafEncode.h"
#include "tools/assetgen/audio/MusicLoop.h"
#include "tools/assetgen/audio/SoundCatalogue.h"

namespace AssetGen {

// "sounds/<stem>.caf" for every effect (the manifest names them without the
// extension, which the sound manager adds) and "music/RidiveDididor.caf".
bool WriteSounds(const std::string& bundleDir, std::string& error) {
    std::uint32_t seed = 1;
    for (const SoundSpec& sound : SoundCatalogue()) {
        const std::vector<std::int16_t> pcm = ToPcm16(Mix(sound.partials, kEffectRate, seed++));
        if (!WriteFileWhole(bundleDir + "/sounds/" + sound.stem + ".caf", EncodeCaf(pcm, kEffectRate), error))
            return false;
    }
    return WriteFileWhole(bundleDir + "/music/RidiveDididor.caf", EncodeCaf(RenderMusicLoop(), kMusicRate), error);
}

} // namespace AssetGen
