#pragma once
// The resource manager's records: one per image, sound or font of the
// manifest, made unloaded by the manifest reader and loaded by a group load.
// DeleteResource frees the loaded object and leaves the record unloaded.

#include "NuzoAppFramework/graphics/AnimInfo.h"
#include "NuzoAppFramework/images/SharedImage.h"
#include "NuzoAppFramework/resources/ResourceManager.h"

#include <string>

namespace Nuzo {

class Font;
class Image;

class ResourceManager::BaseRes {
public:
    explicit BaseRes(int type) : mType(type) {}
    virtual ~BaseRes() = default;
    BaseRes(const BaseRes&) = delete;
    BaseRes& operator=(const BaseRes&) = delete;

    virtual void DeleteResource() {}
    virtual bool IsLoaded() const = 0;

    int mType;
    std::string mId;
    // The group as spelled in the manifest.
    std::string mGroup;
    // The full path, or a path beginning with '!'.
    std::string mPath;
    // "!program": the program supplies the object; never loaded or counted.
    bool mFromProgram = false;
};

class ResourceManager::ImageRes : public BaseRes {
public:
    ImageRes() : BaseRes(ResType_Image) {}
    void DeleteResource() override { mImage.Release(); }
    bool IsLoaded() const override { return static_cast<Image*>(mImage) != nullptr; }

    SharedImageRef mImage;
    // With the path, the key of the shared image: one file can be loaded as
    // several distinct images.
    std::string mVariant;
    bool mA4R4G4B4 = false;
    bool mR5G6B5 = false;
    bool mA8R8G8B8 = false;
    bool mA1R5G5B5 = false;
    // 0xRRGGBB given to the pixels of an image found only as an alpha image.
    int mAlphaColor = 0xFFFFFF;
    int mRows = 1;
    int mCols = 1;
    AnimInfo mAnimInfo;
};

class ResourceManager::SoundRes : public BaseRes {
public:
    explicit SoundRes(ResourceHost* app) : BaseRes(ResType_Sound), mApp(app) {}
    void DeleteResource() override;
    bool IsLoaded() const override { return mSoundId != -1; }

    int mSoundId = -1;
    // Below 0: the sound manager's base volume stays as it is.
    double mVolume = -1.0;
    // 0: the sound manager's base pan stays as it is.
    int mPan = 0;

private:
    ResourceHost* mApp;
};

class ResourceManager::FontRes : public BaseRes {
public:
    FontRes() : BaseRes(ResType_Font) {}
    void DeleteResource() override;
    bool IsLoaded() const override { return mFont != nullptr; }

    Font* mFont = nullptr;
    // The glyph strip of a legacy font; owned unless it was registered with
    // the application for its path (mOwnsStripImage false).
    Image* mStripImage = nullptr;
    bool mOwnsStripImage = true;
    // Legacy fonts only, taken from the manifest without the default path.
    std::string mImagePath;
    // Separated by commas, blanks, carriage returns, line feeds or tabs.
    std::string mTags;
    bool mSysFont = false;
    int mSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    bool mShadow = false;
};

} // namespace Nuzo
