#pragma once
// Images, fonts and sounds by group and identifier. The manifest reader
// (ResourceManifest.cpp) records every resource of "resources.xml" without
// loading it; a group is then loaded one resource per LoadNextResource call
// (ResourceLoaders.cpp), so the caller can count progress and stop between
// two resources. Lookups find only what a group load has produced.
//
// The application base creates the one manager and deletes it at the end.
// The manifest is read on the main thread before the loading thread starts;
// after that only the loading thread calls the manager, so it takes no lock.
// Starting a group lets the application's decoder threads begin on the
// group's image files, which the loads then take in the manifest's order.

#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "NuzoAppFramework/images/SharedImage.h"
#include "NuzoAppFramework/resources/ResourceManagerException.h"
#include "NuzoAppFramework/util/StringCase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class Font;
class ResourceHost;
class XMLElement;
class XMLParser;

class ResourceManager {
public:
    // Record kinds as stored in BaseRes::mType.
    enum ResType { ResType_Image = 0, ResType_Sound = 1, ResType_Font = 2 };

    // Records: ResourceRecords.h.
    class BaseRes;
    class ImageRes;
    class SoundRes;
    class FontRes;

    // Identifier to record, compared byte for byte; the map owns its records.
    using ResMap = std::map<std::string, BaseRes*>;
    // A group's records in manifest order; they belong to the maps.
    using ResList = std::vector<BaseRes*>;
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const { return StringLessNoCase(a, b); }
    };
    using ResGroupMap = std::map<std::string, ResList, NoCaseLess>;

    explicit ResourceManager(ResourceHost* app);
    // Reads the manifest from resourceDir (ending in '/') instead of the
    // platform's resource folder.
    ResourceManager(ResourceHost* app, std::string resourceDir);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // --- the manifest (ResourceManifest.cpp) ----------------------------------
    // Reads the resource folder's file of that name; true when no error was
    // recorded. Records made before an error stay known.
    bool ParseResourcesFile(const std::string& name);
    bool DoParseResources();
    virtual bool ParseCommonResource(XMLElement* element, BaseRes* res, ResMap& map);
    virtual bool ParseSoundResource(XMLElement* element);
    virtual bool ParseImageResource(XMLElement* element);
    virtual bool ParseFontResource(XMLElement* element);
    virtual bool ParseSetDefaults(XMLElement* element);
    // One Resources element, after its start tag.
    virtual bool ParseResources();

    // --- groups and loading ----------------------------------------------------
    // Lets every record of the map in the group (all when group is empty)
    // free its loaded object; the records stay, unloaded.
    virtual void DeleteResources(ResMap& map, const std::string& group);
    virtual bool DoLoadImage(ImageRes* res);
    virtual bool DoLoadFont(FontRes* res);
    virtual bool DoLoadSound(SoundRes* res);
    // Loads the next record of the started group that is not loaded yet;
    // false at the end of the group, on an error, or before any start.
    virtual bool LoadNextResource();
    // Called after every successful load.
    virtual void ResourceLoadedHook(BaseRes* res);
    // Chooses the group to load (its name in any case), clears the error and
    // hands the group's image files to the application to decode ahead.
    virtual void StartLoadResources(const std::string& group);
    // The image files that loading the group (its name in any case) would
    // read, in the manifest's order: records not loaded yet, neither
    // program-supplied nor render targets.
    std::vector<ImageFileRequest> ImageFilesToLoad(const std::string& group);
    // The pixel format an image record asks for: the first of its flags that
    // is set, else unspecified.
    static PixelFormat RequestedFormat(const ImageRes& res);

    // --- lookups: the loaded object of exactly this identifier, else the
    // error is recorded and ResourceManagerException thrown ----------------------
    virtual SharedImageRef GetImageThrow(const std::string& id);
    virtual int GetSoundThrow(const std::string& id);
    // The font stays the manager's.
    virtual Font* GetFontThrow(const std::string& id);
    virtual void DeleteResources(const std::string& group);

    bool HadError() const { return mHasFailed; }
    std::string GetErrorText() const { return mErrorText; }
    // Records the error unless one is already recorded (the first one wins);
    // while the manifest is read, the line and the file are added. Always false.
    bool Fail(const std::string& text);
    // Records of the group named exactly so, loaded or not, without the
    // program-supplied ones.
    int GetNumResources(const std::string& group);

    ResMap mImageRecords;
    ResMap mSoundRecords;
    ResMap mFontRecords;
    ResGroupMap mGroupLists;
    XMLParser* mParser = nullptr;
    std::string mErrorText;
    bool mHasFailed = false;
    ResourceHost* mApp;
    std::string mCurrentGroup;
    std::string mDefaultPath;
    std::string mIdPrefix;
    ResList* mLoadList = nullptr;
    std::size_t mLoadPos = 0;

private:
    // The folder the manifest and its paths are read from.
    std::string ResourceDir() const;
    // The list of the group, found without regard to case or made empty.
    ResList& GroupList(const std::string& group);
    // The record of the identifier when it exists and is loaded.
    BaseRes* FindLoaded(ResMap& map, const std::string& id);
    [[noreturn]] void FailAndThrow(const std::string& text);
    // Reads one resource element of the manifest: its record is made, the
    // common attributes read, then the kind's own ones.
    template <typename Record, typename ReadOwn>
    bool ParseResource(XMLElement* element, ResMap& map, std::unique_ptr<Record> res, ReadOwn readOwn);

    // Empty: the platform's resource folder.
    std::string mResourceDir;
};

} // namespace Nuzo
