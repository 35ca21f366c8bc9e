#pragma once
// Memory that runs out on purpose, in a run of a test of its own. A test
// asks for its own test program to be started again, running only itself,
// with an environment variable that tells it it is that run; there it limits
// its address space to a little more than it maps, and does what must then
// run out. A fresh process is needed: memory that other tests freed in this
// one could otherwise hold what should find none.

#include <string>
#include <sys/resource.h>

namespace ZrTest {

// Runs this test program again for the current test alone, with variable
// set to value and its standard output written to outPath; the child's
// wait status.
int RunThisTestAgainWith(const char* variable, const std::string& value, const std::string& outPath);

// Limits this process's address space to what it maps now and moreBytes;
// false when the limit cannot be set.
bool LimitAddressSpaceToMappedPlus(rlim_t moreBytes);

} // namespace ZrTest
