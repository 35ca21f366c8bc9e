#include "MacDynamicContentLib/ContentUpdateDriver.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"

#include <sys/stat.h>

namespace DynamicContent {

namespace {
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}
} // namespace

ContentUpdateDriver::ContentUpdateDriver() {
    std::string documents = Nuzo::GetDocumentsDir();
    mLiveContentPath = documents + "net_content";
    mTempContentPath = Join(documents, "tmpcontent");
    std::string moregames = Join(documents, "moregames");
    mCurrentVersionPath = Join(moregames, "current.txt");
    mStagingPath = Join(mTempContentPath, "net_content");
    ::mkdir(moregames.c_str(), 0700);
}

} // namespace DynamicContent
