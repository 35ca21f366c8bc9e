#pragma once
// Command bits posted by one thread and taken by another. Posting is an
// atomic OR and taking an atomic test-and-clear, both with full barriers, so
// values stored before a post are seen by the thread that takes the bit.

#include <atomic>
#include <cstdint>

namespace Nuzo {

class CommandFlags {
public:
    void Post(uint32_t bits) { mBits.fetch_or(bits, std::memory_order_seq_cst); }
    // Clears the bit and tells whether it was set.
    bool Take(uint32_t bit) { return (mBits.fetch_and(~bit, std::memory_order_seq_cst) & bit) != 0; }
    bool IsPosted(uint32_t bit) const { return (mBits.load(std::memory_order_seq_cst) & bit) != 0; }
    uint32_t Peek() const { return mBits.load(std::memory_order_seq_cst); }

private:
    std::atomic<uint32_t> mBits{0};
};

} // namespace Nuzo
