#pragma once
// Keeps the downloadable content folder ("net_content" under the Documents
// folder) in step with the content server. For now it sets up its folders;
// the update check, download and install come with the content update.

#include <string>

namespace DynamicContent {

class ContentUpdateDriver {
public:
    // Lays out the folders under the Documents folder and creates
    // "moregames" (mode 0700; an existing folder is fine).
    ContentUpdateDriver();
    ~ContentUpdateDriver() = default;

    const std::string& CurrentVersion() const { return mCurrentVersion; }
    const std::string& LiveContentPath() const { return mLiveContentPath; }
    const std::string& TempContentPath() const { return mTempContentPath; }
    const std::string& CurrentVersionPath() const { return mCurrentVersionPath; }
    const std::string& StagingPath() const { return mStagingPath; }
    bool UpdateWasInstalled() const { return mUpdateInstalled; }

    // Installs an update staged by an earlier run. Nothing is ever staged
    // until the download exists, so nothing is installed yet.
    void ApplyUpdates() {}
    // Starts the background check against the site. Idle until the check
    // exists: no request leaves the machine.
    void CheckForUpdates(const std::string& sitePrefix, const std::string& productName, const std::string& locale) {
        (void)sitePrefix, (void)productName, (void)locale;
    }

private:
    std::string mCurrentVersion = "1.0.0.0";
    std::string mBaseURL;
    std::string mLiveContentPath;
    std::string mTempContentPath;
    std::string mCurrentVersionPath;
    std::string mLocale;
    std::string mStagingPath;
    bool mUpdateInstalled = false;
};

} // namespace DynamicContent

namespace Nuzo {
using DynamicContent::ContentUpdateDriver;
}
