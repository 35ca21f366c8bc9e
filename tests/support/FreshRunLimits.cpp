/*
 * Reruns the current test in a forked child that executes the same binary, and caps the calling
 * process's address space relative to what it has mapped.
 */
#include "tests/support/FreshRunLimits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace ZrTest {

int RunThisTestAgainWith(const char* variable, const std::string& value, const std::string& outPath) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        setenv(variable, value.c_str(), 1);
        execl("/proc/self/exe", "fresh-run", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent, which then gets status 32512 (127 * 256).
        _exit(127);
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

bool LimitAddressSpaceToMappedPlus(rlim_t moreBytes) {
    long pages = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return false;
    const bool read = std::fscanf(statm, "%ld", &pages) == 1;
    std::fclose(statm);
    if (!read) return false;
    // With 4096-byte pages, 1000 mapped pages and 1048576 more bytes give 5144576.
    const rlim_t bytes = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + moreBytes;
    const rlimit limit{bytes, bytes};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

} // namespace ZrTest
