/*
 * Holds the single definition of the lock object declared extern in the header.
 */
#include "NuzoAppFramework/graphics/GraphicsLock.h"

namespace Nuzo {

CritSect GraphicsCritSect;

} // namespace Nuzo
