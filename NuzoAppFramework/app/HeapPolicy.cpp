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

void GiveBackFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Nuzo
