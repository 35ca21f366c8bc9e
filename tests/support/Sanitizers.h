#pragma once
// Whether this code is built with AddressSanitizer, which reserves far more
// address space than any memory limit leaves (a process under `ulimit -v`
// cannot even start), and limits a process's own memory through its options
// instead; and whether it is built with ThreadSanitizer. Under either, the
// sanitizer's allocator ends the process when memory runs out, where the
// program's own would throw std::bad_alloc.

#if defined(__has_feature)
#define ZR_TEST_HAS_FEATURE(name) __has_feature(name)
#else
#define ZR_TEST_HAS_FEATURE(name) 0
#endif

namespace ZrTest {

#if defined(__SANITIZE_ADDRESS__) || ZR_TEST_HAS_FEATURE(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || ZR_TEST_HAS_FEATURE(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif

// A test of what the program does when an allocation fails cannot run here.
inline constexpr bool kSanitizerEndsOnNoMemory = kAddressSanitizer || kThreadSanitizer;

} // namespace ZrTest
