// Construction, tags, point size and the choice of active layers.
#include "NuzoAppFramework/fonts/ImageFont.h"

#include <algorithm>
#include <cstdio>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/graphics/FontRounding.h"
#include "NuzoAppFramework/util/StringCase.h"

namespace Nuzo {

namespace {

enum class FontFileKind { None, Descriptor, Binary };

// hasExtension is set for a dot anywhere in the path, even in a folder's name: "a.b/main" yields
// the extension ".b/main", so the kind is None while hasExtension is true.
FontFileKind KindOfPath(const std::string& path, bool* hasExtension) {
    const size_t dot = path.rfind('.');
    *hasExtension = dot != std::string::npos;
    if (!*hasExtension)
        return FontFileKind::None;
    const std::string extension = path.substr(dot);
    if (Nuzo::strcasecmp(extension.c_str(), ".txt") == 0)
        return FontFileKind::Descriptor;
    if (Nuzo::strcasecmp(extension.c_str(), ".dat") == 0)
        return FontFileKind::Binary;
    return FontFileKind::None;
}

FontData* NewSharedFontData() {
    FontData* data = new FontData();
    data->mRefCount.fetch_add(1, std::memory_order_relaxed);
    return data;
}

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

} // namespace

ImageFont::ImageFont(NuzoAppBase* app, const std::string& path) : mFontData(NewSharedFontData()) {
    bool hasExtension = false;
    switch (KindOfPath(path, &hasExtension)) {
    case FontFileKind::Descriptor:
        mFontData->Load(app, path);
        break;
    case FontFileKind::Binary:
        mFontData->LoadBinary(app, path);
        break;
    case FontFileKind::None:
        break;
    }
    if (hasExtension)
        FinishLoading();
}

ImageFont::ImageFont(Image* image, const std::string& widthsPath) : mFontData(NewSharedFontData()) {
    // LoadLegacy sets mLoaded only at its end, so after a failed read the font has no active
    // layers, measures 0 and draws nothing.
    mFontData->LoadLegacy(image, widthsPath);
    FinishLoading();
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTags(other.mTags),
      mIgnoreLayerTags(other.mIgnoreLayerTags), mActiveLayersValid(other.mActiveLayersValid),
      mScale(other.mScale) {
    // Relaxed is enough, since the font being copied holds a reference and the count cannot fall
    // to zero meanwhile.
    mFontData->mRefCount.fetch_add(1, std::memory_order_relaxed);
    // The entries point at layers in the shared font data, so they stay good for the copy; a stale
    // list is left out and Prepare rebuilds it.
    if (mActiveLayersValid)
        mActiveLayers = other.mActiveLayers;
}

ImageFont::~ImageFont() {
    // The last copy to let go deletes; acquire-release so that it sees every
    // other copy's use of the data as finished.
    if (mFontData->mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete mFontData;
}

void ImageFont::FinishLoading() {
    mPointSize = mFontData->mDefaultPointSize;
    mIgnoreLayerTags = false;
    // Called directly because mActiveLayersValid starts out true, so Prepare would return without
    // building the list.
    GenerateActiveFontLayers();
    mActiveLayersValid = true;
}

// A layer needs all its required tags and none of its excluded ones, so one without tags is
// active. The comparison is exact and AddTag stores upper case, so a layer's tags match those only
// when they are in upper case too.
bool ImageFont::IsLayerActive(const FontLayer& layer) const {
    if (mIgnoreLayerTags)
        return true;
    for (const std::string& required : layer.mRequiredTags) {
        if (!Contains(mTags, required))
            return false;
    }
    for (const std::string& tag : mTags) {
        if (Contains(layer.mExcludedTags, tag))
            return false;
    }
    return true;
}

double ImageFont::LayerScale(const FontLayer& layer) const {
    // A layer made for 12 points in a font set to 18 at scale 1.0 yields 18 * 1.0 / 12 = 1.5;
    // multiplying by the double first avoids an integer division.
    return layer.mPointSize == 0 ? mScale : mPointSize * mScale / layer.mPointSize;
}

void ImageFont::GenerateActiveFontLayers() {
    if (!mFontData->mLoaded)
        return;
    mActiveLayers.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    bool first = true;
    auto scaled = [&](int metric) { return RoundFontMetric(metric * mScale); };
    for (FontLayer& layer : mFontData->mLayerList) {
        const bool inRange = layer.mMinPointSize <= mPointSize &&
                             (mPointSize <= layer.mMaxPointSize || layer.mMaxPointSize == -1);
        if (!inRange || !IsLayerActive(layer))
            continue;
        ActiveFontLayer active;
        active.mLayer = &layer;
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            active.mImage = layer.mImage;
        } else {
            std::printf("**** UNSUPPORTED ****\n");
            std::fflush(stdout);
        }
        mActiveLayers.push_back(active);

        mAscent = std::max(mAscent, scaled(layer.mAscent));
        mHeight = std::max(mHeight, scaled(layer.LineHeight()));
        const int padding = scaled(layer.mAscentPadding);
        const int lineSpacingOffset = scaled(layer.mLineSpacingOffset);
        // The first active layer sets both values, because the 0 from the reset would distort
        // them: paddings 3 and 5 give 3, not 0, and offsets -4 and -2 give -2, not 0.
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? lineSpacingOffset : std::max(mLineSpacingOffset, lineSpacingOffset);
        first = false;
    }
}

void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    // The active layers and metrics keep their old values until Prepare next runs, as it does on
    // measuring or drawing.
    mActiveLayersValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mActiveLayersValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData->mDefaultPointSize; }

bool ImageFont::AddTag(const std::string& tag) {
    if (HasTag(tag))
        return false;
    mTags.push_back(StringToUpper(tag));
    mActiveLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto found = std::find(mTags.begin(), mTags.end(), StringToUpper(tag));
    if (found == mTags.end())
        return false;
    mTags.erase(found);
    mActiveLayersValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) { return Contains(mTags, StringToUpper(tag)); }

std::wstring ImageFont::GetDefine(const std::wstring& name) {
    DataElement* define = mFontData->Dereference(name);
    return define != nullptr ? DescParser::DataElementToString(*define, true) : std::wstring();
}

// StringWidth gets here once per character, so only the first call after a change pays for the
// rebuild.
void ImageFont::Prepare() {
    if (mActiveLayersValid)
        return;
    GenerateActiveFontLayers();
    mActiveLayersValid = true;
}

void ImageFont::WriteToCache(const std::string&, const std::string&) {}

// The new font shares the font data, and whoever receives it has to delete it.
Font* ImageFont::Duplicate() { return new ImageFont(*this); }

} // namespace Nuzo
