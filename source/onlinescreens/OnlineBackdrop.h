#pragma once
// The backdrop pair ("<name>h" landscape, "<name>v" portrait) an online
// screen loads for itself on the application's worker thread and installs
// as the application's backdrop on the main thread. A pair that fails to
// load leaves the previous backdrop in place. The worker thread writes the
// two references only; the main thread reads them after WaitForTask.

#include "NuzoAppFramework/images/SharedImage.h"

namespace Nuzo {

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

    SharedImageRef mLandscape;
    SharedImageRef mPortrait;
};

} // namespace Nuzo
