/*
 * Unloads sound and font records, resetting their fields so that a repeated call frees nothing and
 * the record can be loaded again.
 */
#include "NuzoAppFramework/resources/ResourceRecords.h"

#include "NuzoAppFramework/resources/ResourceHost.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/graphics/Font.h"

namespace Nuzo {

void ResourceManager::SoundRes::DeleteResource() {
    // Without an application or sound manager there is nothing to release, but the id is still
    // dropped.
    SoundManager* sounds = mApp != nullptr ? mApp->Sounds() : nullptr;
    if (mSoundId >= 0 && sounds != nullptr) sounds->ReleaseSound(static_cast<uint32_t>(mSoundId));
    mSoundId = -1;
}

void ResourceManager::FontRes::DeleteResource() {
    // The font draws from the strip, so it goes first.
    delete mFont;
    mFont = nullptr;
    if (mOwnsStripImage) delete mStripImage;
    mStripImage = nullptr;
    mOwnsStripImage = true;
}

} // namespace Nuzo
