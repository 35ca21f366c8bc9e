// Small services of the application that screens and boards call: sound
// effects, colours, the glow strip of the classic board and the backdrop;
// and the making of its online service.

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/audio/SoundInstance.h"
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/MemoryImage.h"
#include "NuzoAppFramework/graphics/VertexBatch.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/graphics/GlStateCache.h"
#include "source/app/ZorORAre.h"
#include "source/board/GemImages.h"
#include "source/online/OnlinePlatform.h"
#include "source/online/service/FacebookImpl.h"
#include "source/online/coins/UnavailableStore.h"
#include "source/online/coins/CoinStoreImpl.h"

#include <algorithm>

namespace Nuzo {

namespace {
constexpr int kGemColours = 7;
constexpr int kGlowSteps = 10;
constexpr int kCell = 40;
} // namespace

// The online service over what the program installed; offline (it never
// connects) when no game server was configured.
std::unique_ptr<FacebookInterface> FacebookInterface::createFacebookInterface(ZorORAre* app) {
    OnlineServiceSetup setup;
    if (const OnlinePlatform* platform = GetOnlinePlatform(); platform != nullptr && !platform->gameServer.empty()) {
        setup.transport = platform->transport;
        setup.reachability = platform->reachability;
        setup.social = platform->social;
        setup.session = platform->session;
        setup.server = platform->gameServer;
        setup.apiKey = platform->apiKey;
        setup.appId = platform->appId;
    }
    setup.connection = app != nullptr ? app->mConnectionManager.get() : nullptr;
    if (app != nullptr) setup.playSample = [app](int sound) { app->PlaySample(sound); };
    setup.coinStore = app != nullptr ? dynamic_cast<CoinStoreImpl*>(app->mCoinStoreInterface.get()) : nullptr;
    setup.viral = app != nullptr ? app->mViralSharingManager.get() : nullptr;
    setup.cachePath = GetDocumentsDir() + "turbo_cache";
    setup.clientVersion = GetBundleVersionInteger();
    return std::make_unique<FacebookImpl>(setup);
}

// The coin store over the store the program installed; without one, over
// a store that sells nothing, so the screens say it is unavailable.
std::unique_ptr<CoinStoreInterface> CoinStoreInterface::createCoinStoreInterface(ZorORAre* app) {
    static UnavailableStore unavailable;
    const OnlinePlatform* platform = GetOnlinePlatform();
    PlatformStore& store = platform != nullptr && platform->store != nullptr ? *platform->store : unavailable;
    return std::make_unique<CoinStoreImpl>(store,
                                           [app] { return app != nullptr ? app->mFacebookInterface.get() : nullptr; });
}

void ZorORAre::PlaySample(int id) { PlaySample(id, 0); }

void ZorORAre::PlaySample(int id, int pan) {
    if (mSoundManager == nullptr) return;
    SoundInstance* instance = mSoundManager->GetSoundInstance(static_cast<uint32_t>(id));
    if (instance == nullptr) return;
    // A pan of 0 leaves the instance's own pan alone.
    if (pan != 0) instance->SetPan(pan);
    instance->Play(false, true);
}

int ZorORAre::HSLToRGB(int h, int s, int l) {
    const int v = l <= 127 ? l * (s + 255) / 255 : l + s - l * s / 255;
    const int m = 2 * l - v;
    const int sextant = 6 * h / 256;
    const int f = 6 * (h - 256 * sextant / 6);
    const int up = std::min(static_cast<int>(m + (v - m) * f / 255.0), 255);
    const int down = std::max(static_cast<int>(v - (v - m) * f / 255.0), 0);
    int r, g, b;
    switch (sextant) {
    case 1: r = down, g = v, b = m; break;
    case 2: r = m, g = v, b = up; break;
    case 3: r = m, g = down, b = v; break;
    case 4: r = up, g = m, b = v; break;
    case 5: r = v, g = m, b = down; break;
    default: r = v, g = up, b = m; break;
    }
    return static_cast<int>(0xFF000000u | static_cast<unsigned>(r) << 16 | static_cast<unsigned>(g) << 8 |
                            static_cast<unsigned>(b));
}

void ZorORAre::GenerateBombifiedStillStrip() {
    if (mBombifiedStillStrip != nullptr) return;
    mBombifiedStillStrip = std::make_unique<MemoryImage>();
    mBombifiedStillStrip->Create(kGlowSteps * kCell, kGemColours * kCell, PIXEL_FORMAT_RGBA4444);
    Graphics g(mBombifiedStillStrip.get());
    for (int row = 0; row < kGemColours; ++row) {
        Image* gem = GemImage(row);
        for (int cell = 0; cell < kGlowSteps; ++cell) {
            const int x = kCell * cell, y = kCell * row;
            if (gem) g.DrawImage(gem, x, y, TRect<int>(0, 0, kCell, kCell));
            const auto k = static_cast<int>(255.0f * static_cast<float>(cell + 1) / 10.0f);
            g.SetDrawMode(DRAW_MODE_ADDITIVE);
            g.SetColorizeImages(true);
            g.SetColor(Color(k, k, k));
            if (IMAGE_GEM_ADD) g.DrawImage(IMAGE_GEM_ADD, x, y, TRect<int>(0, y, kCell, kCell));
            g.SetColorizeImages(false);
            g.SetDrawMode(DRAW_MODE_NORMAL);
            // The driver keeps every draw queued for an off-screen target
            // until the target is finished with: the strip's 140 draws queued
            // at once held some 8 MB, one cell at a time next to nothing.
            LandQueuedDrawing();
        }
    }
}

SharedImageRef ZorORAre::GetBackgroundImage() {
    return mIsLandscape ? mBackgroundImageLandscape : mBackgroundImagePortrait;
}

void ZorORAre::DestroyReloadableResources() {
    if (mWorkerThread) mWorkerThread->WaitForTask();
    mBombifiedStillStrip.reset();
    mResourceManager->DeleteResources("LoadingThread");
}

} // namespace Nuzo
