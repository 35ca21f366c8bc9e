#pragma once
// The backdrop pair ("<name>h" landscape, "<name>v" portrait) an online
// screen loads for itself on the application's worker thread and installs
// as the application's backdrop on the main thread. A pair that fails to
// load leaves the previous backdrop in place. The worker thread writes the
// two references only; the main thread reads them after WaitForTask.

#include "NuzoAppFramework/images/SharedImage.h"
#include "source/toolkit/KeyInterpolator.h"

namespace Nuzo {

class Graphics;
class ZorORAre;

class OnlineBackdrop {
public:
    using Task = void (*)(void*);

    ~OnlineBackdrop();

    // Hands the task (which calls Prepare) to the worker thread, or runs it
    // here without one.
    static void Start(ZorORAre& app, Task task, void* screen);
    // Worker thread: loads the pair of the backdrop list's entry `index`.
    void Prepare(ZorORAre& app, int index);
    // Main thread: waits for the worker, then installs a complete pair.
    void Install(ZorORAre& app);

    // The keys of a screen's backdrop fade over its 50-tick transition:
    // 0 to 1 coming in, 1 to 0 going out.
    static void SetFadeKeys(KeyInterpolator<float>& fade, bool in);
    // The fade's value at `tick`; a screen that never faded shows in full.
    static float FadeAt(KeyInterpolator<float>& fade, int tick);
    // The application's backdrop, if it has one, at the fade's opacity.
    static void DrawFaded(Graphics* g, ZorORAre& app, KeyInterpolator<float>& fade, int tick);
    // The application's backdrop at `fade` opacity with a black shade of
    // `shadeAlpha` x `fade` over the whole screen, for the store screens.
    static void DrawDimmed(Graphics* g, ZorORAre& app, float fade, int shadeAlpha);

    SharedImageRef mLandscape;
    SharedImageRef mPortrait;
};

} // namespace Nuzo
