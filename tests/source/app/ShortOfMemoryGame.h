#pragma once
// The real game whose loading thread finds no memory for its fifth image, as
// an address-space limit makes it: the real loader unwinds from inside the
// resource manager. A shell runs it through Launch and Exit, which keep what
// the start had built when the shell ended it.

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "source/app/ZorORAre.h"

#include <new>
#include <string>
#include <thread>

namespace ZrTest {

class ShortOfMemoryGame : public Nuzo::ZorORAre {
public:
    using ZorORAre::GetSharedImage;
    Nuzo::SharedImageRef GetSharedImage(const std::string& fileName, PixelFormat format,
                                        const std::string& variant, uint32_t alphaComposeColor,
                                        bool* isNew) override {
        if (std::this_thread::get_id() != mMainThread && ++mLoadingThreadImages == kFailingImage)
            throw std::bad_alloc();
        return ZorORAre::GetSharedImage(fileName, format, variant, alphaComposeColor, isNew);
    }

private:
    static constexpr int kFailingImage = 5;
    const std::thread::id mMainThread = std::this_thread::get_id();
    int mLoadingThreadImages = 0; // the loading thread's alone
};

// What the start had when the shell ended the run.
struct ShortOfMemoryRun {
    bool exited = false;
    bool loadingScreenShown = false;
    int screensBuilt = 0;
    bool loadingHandled = false;

    void Launch() {
        Nuzo::SetAppDataFolder(Nuzo::GetDocumentsDir());
        mGame = new ShortOfMemoryGame();
        mGame->Init();
        mGame->Start();
    }
    void Exit() {
        exited = true;
        loadingScreenShown = mGame->mInterfaceWidgets[Nuzo::ZorORAre::SLOT_LOADING] != nullptr;
        for (int slot = 1; slot < Nuzo::kNumScreenSlots; ++slot)
            if (mGame->mInterfaceWidgets[slot] != nullptr) ++screensBuilt;
        loadingHandled = mGame->mLoadingHandled;
        mGame->Shutdown();
        delete mGame;
        mGame = nullptr;
    }

private:
    ShortOfMemoryGame* mGame = nullptr;
};

} // namespace ZrTest
