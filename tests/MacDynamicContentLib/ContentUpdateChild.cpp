// One start of the game's content update (ApplyUpdates, then a check that
// is waited for) in a process of its own whose memory is limited, so a test
// can see what the update does when memory is short without risking its own
// process.
//
// Usage: ContentUpdateChild HOME BUNDLE SITE_PREFIX LIMIT_MIB
// The limit is the process's address space (`ulimit -v`); under
// AddressSanitizer the parent sets it through the sanitizer's options
// instead. Exit status 0: the start ran to its end, whatever it decided;
// 2: wrong arguments; 3: the limit could not be set. Anything else (an
// abort, a signal) is the fault the tests look for.

#include "MacDynamicContentLib/ContentUpdateDriver.h"
#include "platform/download/CurlContentFetcher.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/SettingsOnlyPlatform.h"

#include <sys/resource.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const rlim_t limit = static_cast<rlim_t>(std::strtoul(argv[4], nullptr, 10)) << 20;
    const rlimit bound{limit, limit};
    if (!ZrTest::kAddressSanitizer && setrlimit(RLIMIT_AS, &bound) != 0) return 3;
    ZrTest::SettingsOnlyPlatform platform;
    platform.Settings().documentsDir = argv[1];
    platform.Settings().resourceDir = argv[2];
    Nuzo::CurlContentFetcher fetcher;
    DynamicContent::SetContentFetcher(&fetcher);
    {
        DynamicContent::ContentUpdateDriver driver;
        driver.ApplyUpdates([](const std::string&) { return uint64_t{1} << 20; }); // the tests' small stock
        driver.CheckForUpdates(argv[3], "Product", "en-us");
        driver.WaitForUpdateThread();
    }
    DynamicContent::SetContentFetcher(nullptr);
    return 0;
}
