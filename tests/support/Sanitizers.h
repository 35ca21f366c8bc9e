#pragma once
// Whether this code is built with AddressSanitizer, which reserves far more
// address space than any memory limit leaves (a process under `ulimit -v`
// cannot even start), and limits a process's own memory through its options
// instead; and whether it is built with ThreadSanitizer. Under either, the
// sanitizer's allocator ends the process when memory runs out, where the
// program's own would throw std::bad_alloc.

namespace ZrTest {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kThreadSanitizer = true;
#else
inline constexpr bool kThreadSanitizer = false;
#endif
#else
inline constexpr bool kThreadSanitizer = false;
#endif

// A test of what the program does when an allocation fails cannot run here.
inline constexpr bool kSanitizerEndsOnNoMemory = kAddressSanitizer || kThreadSanitizer;

} // namespace ZrTest
