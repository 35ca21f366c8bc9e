#pragma once
// What a process's threads are doing, for the failure of a test whose child
// is still running at its limit: a hang is then named by the wait it hangs
// in, not only by its length. Each thread's name, state, the kernel's wait
// channel and the call it is in; with gdb at hand, every thread's stack too.

#include <sys/types.h>

#include <string>

namespace ZrTest {

std::string DescribeThreadsOf(pid_t pid);

} // namespace ZrTest
