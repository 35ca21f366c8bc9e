// AddressSanitizer's defaults for the programs of the sanitizer tree (the
// options in ASAN_OPTIONS still come on top of them).
//
// intercept_tls_get_addr=0: clang 14's runtime watches every __tls_get_addr
// to learn where each thread's dynamic TLS blocks lie (the thread-local
// variables of libraries loaded with dlopen: Mesa's driver and the LLVM it
// compiles shaders with), and it guesses a block's extent from its address:
// a block that starts 16 bytes into a page is taken for one of glibc 2.19
// with a {size, start} header in front. Since glibc 2.25 the blocks come from
// malloc, that is from AddressSanitizer's own allocator, so about one block in
// 256 sits there and the "header" read is AddressSanitizer's chunk header: the
// block's start becomes its allocation stack's number (0x12a8 and the like).
// The leak check at exit then scans the main thread's dynamic TLS from that
// address and its tracer dies ("Tracer caught signal 11", "LeakSanitizer has
// encountered a fatal error") after the test passed; which chunk the block
// gets depends on how the program's threads interleave their allocations,
// hence only on a busy machine. Without the interception the leak check
// still finds what a library's thread-local variable holds reachable (through
// glibc's own table of the thread's blocks), and real leaks are still reported.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
