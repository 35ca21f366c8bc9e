/*
 * Keeps the image, sound and font records, loads a group one record per call and hands out loaded
 * objects by identifier. The maps own the records and the group lists only point at them, so a
 * record must not be deleted while a list still names it. StartLoadResources sets the list and
 * position that LoadNextResource advances, and a recorded error makes that call return false while
 * it stands. DeleteResources unloads objects but keeps the records, so a group can be loaded
 * again.
 */
#include "NuzoAppFramework/resources/ResourceManager.h"

#include "NuzoAppFramework/resources/ResourceHost.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/text/XMLParser.h"

namespace Nuzo {

ResourceManager::ResourceManager(ResourceHost* app) : mApp(app) {}

ResourceManager::ResourceManager(ResourceHost* app, std::string resourceDir)
    : mApp(app), mResourceDir(std::move(resourceDir)) {}

std::string ResourceManager::ResourceDir() const { return mResourceDir.empty() ? GetResourceDir() : mResourceDir; }

ResourceManager::~ResourceManager() {
    for (ResMap* map : {&mImageRecords, &mSoundRecords, &mFontRecords}) {
        for (auto& [id, res] : *map) {
            // Deleting a record is preceded by releasing its loaded object, and the group lists
            // are cleared afterwards because their pointers are dangling by then.
            res->DeleteResource();
            delete res;
        }
        map->clear();
    }
    mGroupLists.clear();
    delete mParser;
}

bool ResourceManager::Fail(const std::string& text) {
    if (mHasFailed) return false;
    mHasFailed = true;
    mErrorText = text;
    if (mParser != nullptr) {
        if (mParser->GetCurrentLineNum() > 0) mErrorText += " on Line " + std::to_string(mParser->GetCurrentLineNum());
        if (!mParser->GetFileName().empty()) mErrorText += " in File '" + mParser->GetFileName() + "'";
    }
    return false;
}

int ResourceManager::GetNumResources(const std::string& group) {
    int count = 0;
    // Names are compared byte for byte here, unlike in the group lists: records of "Init" count 0
    // when asked for "init".
    for (ResMap* map : {&mImageRecords, &mSoundRecords, &mFontRecords})
        for (auto& [id, res] : *map)
            count += res->mGroup == group && !res->mFromProgram ? 1 : 0;
    return count;
}

// An unknown name creates an empty list, so loading it ends at once without an error. Map
// insertions do not move existing elements, which lets mLoadList keep a pointer to the result.
ResourceManager::ResList& ResourceManager::GroupList(const std::string& group) { return mGroupLists[group]; }

void ResourceManager::StartLoadResources(const std::string& group) {
    mErrorText.clear();
    mHasFailed = false;
    mCurrentGroup = group;
    mLoadList = &GroupList(group);
    mLoadPos = 0;
    // A manager without an application can still list a group's files, but the loads themselves
    // need one.
    if (mApp != nullptr) mApp->DecodeImagesAhead(ImageFilesToLoad(group));
}

std::vector<ImageFileRequest> ResourceManager::ImageFilesToLoad(const std::string& group) {
    std::vector<ImageFileRequest> files;
    for (BaseRes* res : GroupList(group)) {
        // Program-supplied and loaded records are left out just as LoadNextResource skips them, so
        // no file is decoded ahead that no load will ask for.
        if (res->mType != ResType_Image || res->mFromProgram || res->IsLoaded() || res->mPath.starts_with('!'))
            continue;
        const auto& image = static_cast<const ImageRes&>(*res);
        files.push_back({image.mPath, RequestedFormat(image), static_cast<uint32_t>(image.mAlphaColor)});
    }
    return files;
}

bool ResourceManager::LoadNextResource() {
    if (mHasFailed || mLoadList == nullptr) return false;
    while (mLoadPos < mLoadList->size()) {
        // The position moves on before the load, so a failing record is passed over until the
        // group is started again. False means either the end or an error; HadError tells them
        // apart.
        BaseRes* res = (*mLoadList)[mLoadPos++];
        if (res->mFromProgram || res->IsLoaded()) continue;
        switch (res->mType) {
        case ResType_Image:
            return DoLoadImage(static_cast<ImageRes*>(res));
        case ResType_Sound:
            return DoLoadSound(static_cast<SoundRes*>(res));
        default:
            return DoLoadFont(static_cast<FontRes*>(res));
        }
    }
    return false;
}

// Does nothing here; a derived class can override it to follow each successful load.
void ResourceManager::ResourceLoadedHook(BaseRes*) {}

ResourceManager::BaseRes* ResourceManager::FindLoaded(ResMap& map, const std::string& id) {
    auto found = map.find(id);
    return found != map.end() && found->second->IsLoaded() ? found->second : nullptr;
}

void ResourceManager::FailAndThrow(const std::string& text) {
    // An error recorded earlier is kept, so the exception then carries that older text.
    Fail(text);
    throw ResourceManagerException(mErrorText);
}

SharedImageRef ResourceManager::GetImageThrow(const std::string& id) {
    if (BaseRes* res = FindLoaded(mImageRecords, id)) return static_cast<ImageRes*>(res)->mImage;
    FailAndThrow("Image resource not found: " + id);
}

int ResourceManager::GetSoundThrow(const std::string& id) {
    if (BaseRes* res = FindLoaded(mSoundRecords, id)) return static_cast<SoundRes*>(res)->mSoundId;
    FailAndThrow("Sound resource not found: " + id);
}

Font* ResourceManager::GetFontThrow(const std::string& id) {
    if (BaseRes* res = FindLoaded(mFontRecords, id)) return static_cast<FontRes*>(res)->mFont;
    FailAndThrow("Font resource not found: " + id);
}

void ResourceManager::DeleteResources(ResMap& map, const std::string& group) {
    // The call also reaches records that are not loaded, so DeleteResource has to cope with having
    // nothing to free.
    for (auto& [id, res] : map)
        if (group.empty() || res->mGroup == group) res->DeleteResource();
}

// The load position is left alone, so records unloaded behind it are loaded again only after a new
// StartLoadResources.
void ResourceManager::DeleteResources(const std::string& group) {
    DeleteResources(mImageRecords, group);
    DeleteResources(mSoundRecords, group);
    DeleteResources(mFontRecords, group);
}

} // namespace Nuzo
