#pragma once
// Polygon vertices for the clipper: a list with room for 100 vertices inside
// the object, so clipping the usual quads allocates nothing; beyond that its
// capacity doubles into a heap array.

#include <cstdint>
#include <memory>

namespace Nuzo {

// A polygon vertex; colour packed 0xAARRGGBB (straight, not premultiplied).
struct VERTEX {
    float x;
    float y;
    uint32_t color;
    float u;
    float v;
};

class VertexList {
public:
    static constexpr int kInlineCapacity = 100;

    VertexList() = default;
    VertexList(const VertexList&) = delete;
    VertexList& operator=(const VertexList&) = delete;

    int size() const { return mSize; }
    void clear() { mSize = 0; }
    void push_back(VERTEX const& vertex);
    // Makes room for at least capacity vertices.
    void reserve(int capacity);

    VERTEX& operator[](int index) { return mData[index]; }
    VERTEX const& operator[](int index) const { return mData[index]; }

private:
    VERTEX mInline[kInlineCapacity];
    std::unique_ptr<VERTEX[]> mHeap;
    VERTEX* mData = mInline;
    int mSize = 0;
    int mCapacity = kInlineCapacity;
};

} // namespace Nuzo
