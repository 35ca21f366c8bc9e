#pragma once
// The graphics lock. It guards the one vertex batch, the GL state cache,
// every texture and render-target creation and deletion, the frame and the
// thread GL contexts: the main thread, the loading thread and the worker
// thread all touch GL under it. It is recursive, so a drawing operation that
// holds it may call others that take it again.

#include "NuzoAppFramework/core/CritSect.h"

namespace Nuzo {

extern CritSect GraphicsCritSect;

} // namespace Nuzo
