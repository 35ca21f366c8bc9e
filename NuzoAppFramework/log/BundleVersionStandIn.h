#pragma once
// Stand-in for the platform helpers that read the bundle's version entries,
// until the platform layer supplies them. Without entries the short version
// is "---" and the build number -1, as for a bundle that has none.

#include <string>

namespace Nuzo::BundleVersionStandIn {

std::wstring GetBundleShortVersionString();
int GetBundleVersionInteger();

// Sets the two entries the logger reports.
void SetBundleVersion(const std::wstring& shortVersion, int build);

} // namespace Nuzo::BundleVersionStandIn
