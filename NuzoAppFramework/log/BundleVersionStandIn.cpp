/*
 * Keeps the version text and build number in globals behind one mutex. The text is returned as a
 * copy made under the lock, so a later set does not disturb a caller still using it.
 */
#include "NuzoAppFramework/log/BundleVersionStandIn.h"

#include <mutex>

namespace Nuzo::BundleVersionStandIn {

namespace {

std::mutex gVersionMutex;
std::wstring gShortVersion = L"---";
int gBuild = -1;

} // namespace

std::wstring GetBundleShortVersionString() {
    std::lock_guard<std::mutex> lock(gVersionMutex);
    return gShortVersion;
}

int GetBundleVersionInteger() {
    std::lock_guard<std::mutex> lock(gVersionMutex);
    return gBuild;
}

void SetBundleVersion(const std::wstring& shortVersion, int build) {
    std::lock_guard<std::mutex> lock(gVersionMutex);
    gShortVersion = shortVersion;
    gBuild = build;
}

} // namespace Nuzo::BundleVersionStandIn
