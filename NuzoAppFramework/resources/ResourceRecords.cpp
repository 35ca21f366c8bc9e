#include "NuzoAppFramework/resources/ResourceRecords.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/fonts/Font.h"

namespace Nuzo {

void ResourceManager::SoundRes::DeleteResource() {
    if (mSoundId >= 0 && mApp != nullptr && mApp->mSoundManager != nullptr)
        mApp->mSoundManager->ReleaseSound(static_cast<uint32_t>(mSoundId));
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
