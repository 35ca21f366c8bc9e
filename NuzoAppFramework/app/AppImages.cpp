// Images and shared images of the application base.
#include "NuzoAppFramework/app/NuzoAppBase.h"

namespace Nuzo {

void NuzoAppBase::CleanSharedImages() { mSharedImagesDirty = false; }

void NuzoAppBase::DestroySharedImages() {}

} // namespace Nuzo
