#include "tests/support/PrivateNetwork.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ZrTest {

namespace {

std::string IpProgram() {
    for (const char* path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
        if (::access(path, X_OK) == 0) return path;
    return {};
}

} // namespace

PrivateNetwork::PrivateNetwork() {
    if (IpProgram().empty()) {
        mWhy = "no ip program (iproute2)";
        return;
    }
    mOriginal = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    if (mOriginal < 0) {
        mWhy = std::string("the thread's network cannot be kept: ") + std::strerror(errno);
        return;
    }
    if (::unshare(CLONE_NEWNET) != 0) {
        mWhy = std::string("no network namespace of our own: ") + std::strerror(errno);
        return;
    }
    mEntered = true;
}

PrivateNetwork::~PrivateNetwork() {
    if (mEntered) ::setns(mOriginal, CLONE_NEWNET);
    if (mOriginal >= 0) ::close(mOriginal);
}

bool PrivateNetwork::Ip(const std::string& arguments) const {
    // The shell and ip are started from this thread, so they run in its
    // network.
    return mEntered && std::system((IpProgram() + " " + arguments).c_str()) == 0;
}

} // namespace ZrTest
