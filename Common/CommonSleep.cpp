/*
 * Blocks the calling thread; multiplying in 64 bits lets the clamp see the true product.
 */
#include "Common/CommonSleep.h"

#include <algorithm>
#include <chrono>
#include <thread>

void Sleep(uint32_t milliseconds) {
    const uint64_t micros = std::min<uint64_t>(uint64_t{milliseconds} * 1000, UINT32_MAX);
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
}
