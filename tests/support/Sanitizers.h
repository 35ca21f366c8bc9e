#pragma once
// Whether this code is built with AddressSanitizer, which reserves far more
// address space than any memory limit leaves (a process under `ulimit -v`
// cannot even start), and limits a process's own memory through its options
// instead.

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

} // namespace ZrTest
