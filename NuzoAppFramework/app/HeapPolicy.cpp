#include "NuzoAppFramework/app/HeapPolicy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Nuzo {

void KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
    // Setting the size also stops the library from raising it on its own.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

} // namespace Nuzo
