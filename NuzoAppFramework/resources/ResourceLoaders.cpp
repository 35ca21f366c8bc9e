// Loading one record of each kind: images through the application's shared
// images, fonts from descriptors, binary font files, glyph strips or another
// loaded font, sounds through the application's sound manager.
#include "NuzoAppFramework/audio/SoundManager.h"
#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "NuzoAppFramework/resources/ManifestValues.h"
#include "NuzoAppFramework/resources/ResourceHost.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "NuzoAppFramework/util/StringFormat.h"

#include <algorithm>

namespace Nuzo {

namespace {

const std::string kRefPrefix = "!ref:";

// Font data can be present without having loaded, so both conditions are tested.
bool FontDataLoaded(ImageFont* font) { return font->mFontData != nullptr && font->mFontData->mLoaded; }

} // namespace

// ImageFilesToLoad uses this choice too, so a file decoded ahead is requested in the same format
// as the later load. Changing the order of the tests changes the result for records with several
// flags set.
PixelFormat ResourceManager::RequestedFormat(const ImageRes& res) {
    if (res.mA4R4G4B4) return PIXEL_FORMAT_RGBA4444;
    if (res.mR5G6B5) return PIXEL_FORMAT_RGB565;
    if (res.mA8R8G8B8) return PIXEL_FORMAT_RGBA8888;
    if (res.mA1R5G5B5) return PIXEL_FORMAT_RGBA5551;
    return PIXEL_FORMAT_UNSPECIFIED;
}

// The record takes the image only after the size check, so a rejected image is released with the
// local handle and the record stays as it was.
bool ResourceManager::DoLoadImage(ImageRes* res) {
    SharedImageRef handle = mApp->GetSharedImage(res->mPath, RequestedFormat(*res), res->mVariant,
                                                 static_cast<uint32_t>(res->mAlphaColor), nullptr);
    Image* image = handle;
    if (image == nullptr) return Fail(StrFormat("Failed to load image: %s", res->mPath.c_str()));
    // Every cel is a pixel at least.
    if (res->mRows > image->GetHeight() || res->mCols > image->GetWidth())
        return Fail(StrFormat("More rows or cols than pixels: %s", res->mPath.c_str()));

    res->mImage = handle;
    if (res->mAnimInfo.mAnimType != AnimInfo::AnimType_None) {
        // The image owns its own copy of the animation data, so the previous copy is freed before
        // it is replaced. If two records receive the same shared image, the later load decides its
        // animation and its rows and columns.
        delete image->mAnimInfo;
        image->mAnimInfo = new AnimInfo(res->mAnimInfo);
    }
    image->mNumRows = res->mRows;
    image->mNumCols = res->mCols;
    ResourceLoadedHook(res);
    return true;
}

// Without an image path, the font comes from another loaded font or from the file at mPath; with
// one, the glyphs come from the strip image and mPath is passed along with it.
bool ResourceManager::DoLoadFont(FontRes* res) {
    if (res->mSysFont) return Fail("SysFont not supported");

    Font* font = nullptr;
    if (res->mImagePath.empty()) {
        if (res->mPath.starts_with(kRefPrefix)) {
            std::string refId = res->mPath.substr(kRefPrefix.size());
            // Only a loaded font is found, so the referenced one has to come earlier in the load
            // order or from a group loaded before. For "!ref:Main" the identifier looked up is
            // "Main".
            BaseRes* ref = FindLoaded(mFontRecords, refId);
            if (ref == nullptr) return Fail("Ref font not found: " + refId);
            font = static_cast<FontRes*>(ref)->mFont->Duplicate();
        } else {
            font = new ImageFont(mApp->FontSheetOwner(), res->mPath);
        }
    } else {
        Image* strip = mApp->GetImage(res->mImagePath, true);
        if (strip == nullptr) return Fail(StrFormat("Failed to load image: %s", res->mImagePath.c_str()));
        res->mStripImage = strip;
        // An image registered for the path belongs to its registrant, so the record must not count
        // it as its own.
        res->mOwnsStripImage = !mApp->IsImageRegisteredForPath(res->mImagePath);
        font = new ImageFont(strip, res->mPath);
    }

    // A duplicate of another font type skips both the load check and the tags.
    if (auto* imageFont = dynamic_cast<ImageFont*>(font)) {
        if (!FontDataLoaded(imageFont)) {
            // The font is not yet stored in the record, so it has to be deleted here;
            // DeleteResource then resets the record, which may already hold the strip image.
            delete font;
            res->DeleteResource();
            return Fail(StrFormat("Failed to load font: %s", res->mPath.c_str()));
        }
        std::vector<std::string> tags = SplitFontTags(res->mTags);
        for (const std::string& tag : tags)
            imageFont->AddTag(tag);
        // Prepare runs once, after the last tag has been added.
        if (!tags.empty()) imageFont->Prepare();
    }
    res->mFont = font;
    ResourceLoadedHook(res);
    return true;
}

bool ResourceManager::DoLoadSound(SoundRes* res) {
    SoundManager* sounds = mApp->Sounds();
    if (sounds == nullptr) return Fail("No sound manager to load sounds into");
    int id = sounds->GetFreeSoundId();
    if (id < 0) return Fail("Out of free sound ids");
    // The id is stored in the record only after this succeeds, so a failed load does not leave the
    // record pointing at an empty sound.
    if (!sounds->LoadSound(static_cast<uint32_t>(id), res->mPath))
        return Fail(StrFormat("Failed to load sound: %s", res->mPath.c_str()));
    // A negative volume means none was given, while 0.0 is applied and silences the sound. A pan
    // of 0 is not passed on.
    if (res->mVolume >= 0.0) sounds->SetBaseVolume(static_cast<uint32_t>(id), res->mVolume);
    if (res->mPan != 0) sounds->SetBasePan(static_cast<uint32_t>(id), res->mPan);
    res->mSoundId = id;
    ResourceLoadedHook(res);
    return true;
}

} // namespace Nuzo
