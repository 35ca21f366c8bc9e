#include "tests/support/PermissionBypass.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ZrTest {

namespace {

constexpr int kBypasses[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// The process's three sets, in the kernel's two-word form.
struct CapabilitySets {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

bool Read(CapabilitySets& sets) { return syscall(SYS_capget, &sets.header, sets.data) == 0; }

} // namespace

bool DropPermissionBypass() {
    // Without CAP_SETPCAP the bounding set stays as it is; "no new
    // privileges" below keeps the exec from giving the three back all the
    // same.
    for (const int capability : kBypasses) prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    CapabilitySets sets;
    if (!Read(sets)) return false;
    for (const int capability : kBypasses) {
        const __u32 bit = CAP_TO_MASK(capability);
        __user_cap_data_struct& word = sets.data[CAP_TO_INDEX(capability)];
        word.effective &= ~bit;
        word.permitted &= ~bit;
        word.inheritable &= ~bit;
    }
    if (syscall(SYS_capset, &sets.header, sets.data) != 0) return false;
    // An exec by root would otherwise grant the whole bounding set again.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
}

} // namespace ZrTest
