/*
 * Appends vertices, moving them all to a larger heap array when room runs out.
 */
#include "NuzoAppFramework/graphics/VertexList.h"

#include <algorithm>

namespace Nuzo {

void VertexList::push_back(VERTEX const& vertex) {
    if (mSize == mCapacity)
        reserve(mCapacity * 2);
    mData[mSize++] = vertex;
}

void VertexList::reserve(int capacity) {
    if (capacity <= mCapacity)
        return;
    // Doubles from the current capacity: asking for 250 at 100 gives 400.
    int newCapacity = mCapacity;
    while (newCapacity < capacity)
        newCapacity *= 2;
    auto grown = std::make_unique<VERTEX[]>(static_cast<size_t>(newCapacity));
    std::copy(mData, mData + mSize, grown.get());
    // Must follow the copy, because mData may point into the array freed here.
    mHeap = std::move(grown);
    mData = mHeap.get();
    mCapacity = newCapacity;
}

} // namespace Nuzo
