// The reader of the resource manifest "resources.xml": a ResourceManifest
// root holding Resources groups of Image, Sound, Font and SetDefaults
// elements. Reading records every resource without loading any file.
#include "Common/RegularFile.h"
#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/resources/ManifestValues.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"

#include <algorithm>
#include <array>
#include <memory>

namespace Nuzo {

namespace {

// Comments matter to the manifest: none may stand inside a resource element.
class CommentReportingParser : public XMLParser {
public:
    // With comments returned as elements, one between a resource's start tag and its end tag
    // reaches the end-tag check in ParseResources and fails there. Between resources or groups a
    // comment matches no branch and is passed over.
    CommentReportingParser() { mReturnComments = true; }
};

// The pointer leads into the element's own map, so it must be used before the element is filled
// again. Null means absent, which differs from an attribute that is present but empty.
const std::wstring* Attribute(const XMLElement* element, const wchar_t* name) {
    auto found = element->mAttrs.find(name);
    return found != element->mAttrs.end() ? &found->second : nullptr;
}

bool HasAttribute(const XMLElement* element, const wchar_t* name) { return Attribute(element, name) != nullptr; }

// Absent and empty attributes both give an empty string here; callers that must tell them apart
// ask HasAttribute first.
std::string NarrowAttribute(const XMLElement* element, const wchar_t* name) {
    const std::wstring* value = Attribute(element, name);
    return value != nullptr ? WStringToString(*value) : std::string();
}

bool IsStartTag(const XMLElement& element, const wchar_t* name) {
    return element.mKind == XMLElement::KIND_START_TAG && element.mContent == name;
}

// Animation type by name, in any case; -1 for an unknown name.
int AnimTypeByName(const std::wstring& name) {
    // A name's position is stored as mAnimType and compared with AnimInfo::AnimType_None, so the
    // order must match the AnimInfo constants. "PingPong" gives 2.
    static const std::array<const wchar_t*, 4> kNames{L"none", L"once", L"pingpong", L"loop"};
    for (std::size_t type = 0; type < kNames.size(); ++type)
        if (wcsicmp(name.c_str(), kNames[type]) == 0) return static_cast<int>(type);
    return -1;
}

// "Resource file not found: ", or the reason a file that is there was
// refused ("Resource file too large: "), before the file's name.
std::string DescribeUnopenedFile(NuzoCommon::FileReadStatus status) {
    if (status == NuzoCommon::FileReadStatus::kMissing) return "Resource file not found: ";
    return std::string("Resource file ") + NuzoCommon::DescribeFileReadStatus(status) + ": ";
}

} // namespace

// Opens the manifest and checks its root, then leaves the rest to DoParseResources. A failure here
// does not return early: DoParseResources is what frees the parser and turns the error state into
// the result.
bool ResourceManager::ParseResourcesFile(const std::string& name) {
    delete mParser;
    mParser = new CommentReportingParser();
    // The limit has to be set before OpenFile to apply to this file.
    mParser->SetMaxFileBytes(NuzoCommon::kMaxManifestFileBytes);
    if (!mParser->OpenFile(ResourceDir() + name)) Fail(DescribeUnopenedFile(mParser->OpenStatus()) + name);

    XMLElement element;
    bool gotStartTag = false;
    // Passes over whatever comes before the first start tag, such as comments. After a failed open
    // the loop does not run, and gotStartTag stays false.
    while (!mParser->HasFailed()) {
        if (!mParser->NextElement(&element)) {
            if (mParser->HasFailed()) Fail(NarrowForMessage(mParser->GetErrorText()));
            break;
        }
        if (element.mKind == XMLElement::KIND_START_TAG) {
            gotStartTag = true;
            break;
        }
    }
    if (mParser->HasFailed() || !gotStartTag || !IsStartTag(element, L"ResourceManifest"))
        Fail("Expecting ResourceManifest tag");
    return DoParseResources();
}

// Reads the groups one after another from the parser left by ParseResourcesFile, and frees it at
// the end. With no parser there is nothing to read, and the result is that of the errors so far.
// The root's end tag and comments match no branch and are skipped.
bool ResourceManager::DoParseResources() {
    if (mParser == nullptr) return !mHasFailed;
    XMLElement element;
    while (!mParser->HasFailed() && mParser->NextElement(&element)) {
        if (IsStartTag(element, L"Resources")) {
            mCurrentGroup = NarrowAttribute(&element, L"id");
            if (mCurrentGroup.empty()) {
                Fail("No id specified.");
                break;
            }
            GroupList(mCurrentGroup);
            if (!ParseResources()) break;
        } else if (element.mKind == XMLElement::KIND_START_TAG) {
            Fail("Invalid Section '" + NarrowForMessage(element.mContent) + "'");
            break;
        } else if (element.mKind == XMLElement::KIND_TEXT) {
            Fail("Element Not Expected '" + NarrowForMessage(element.mContent) + "'");
            break;
        }
    }
    // NextElement returns false both at the end of the input and on an error; only an error is
    // reported here. This also covers a parser error that made ParseResources return false without
    // a message of its own.
    if (mParser->HasFailed()) Fail(NarrowForMessage(mParser->GetErrorText()));
    delete mParser;
    mParser = nullptr;
    return !mHasFailed;
}

// Reads one group up to its end tag, and returns false as soon as an element is refused or the
// parser has nothing more.
bool ResourceManager::ParseResources() {
    // A path set by SetDefaults lasts only to the end of its group. mIdPrefix is not reset here,
    // so a prefix carries over into the next group until another SetDefaults replaces it.
    mDefaultPath = ResourceDir();
    XMLElement element;
    while (mParser->NextElement(&element)) {
        if (element.mKind == XMLElement::KIND_START_TAG) {
            bool parsed;
            if (element.mContent == L"Image")
                parsed = ParseImageResource(&element);
            else if (element.mContent == L"Sound")
                parsed = ParseSoundResource(&element);
            else if (element.mContent == L"Font")
                parsed = ParseFontResource(&element);
            else if (element.mContent == L"SetDefaults")
                parsed = ParseSetDefaults(&element);
            else
                return Fail("Invalid Section '" + NarrowForMessage(element.mContent) + "'");
            // This overwrites the element, attributes included, so the resource parsers must have
            // copied all they need by now.
            if (!parsed || !mParser->NextElement(&element)) return false;
            if (element.mKind != XMLElement::KIND_END_TAG) return Fail("Unexpected element found.");
        } else if (element.mKind == XMLElement::KIND_TEXT) {
            return Fail("Element Not Expected '" + NarrowForMessage(element.mContent) + "'");
        } else if (element.mKind == XMLElement::KIND_END_TAG) {
            // Each resource's end tag was consumed above, so an end tag seen here closes the group
            // itself.
            return true;
        }
    }
    return false;
}

// Changes the defaults for the resources that follow; those already read keep their paths and ids.
// The path is taken from the resource directory, not from the previous default: "images" and
// "images/" both give ResourceDir() + "images/". An empty idprefix clears the prefix, while a
// missing one leaves it alone.
bool ResourceManager::ParseSetDefaults(XMLElement* element) {
    if (HasAttribute(element, L"path"))
        mDefaultPath = ResourceDir() + RemoveTrailingSlash(NarrowAttribute(element, L"path")) + "/";
    if (HasAttribute(element, L"idprefix")) mIdPrefix = RemoveTrailingSlash(NarrowAttribute(element, L"idprefix"));
    return true;
}

// Fills the fields shared by every kind of resource and enters the record in its map and its
// group. On false the record is in neither, so the caller still owns it.
bool ResourceManager::ParseCommonResource(XMLElement* element, BaseRes* res, ResMap& map) {
    std::string path = NarrowAttribute(element, L"path");
    if (path.empty()) return Fail("No path specified.");
    res->mFromProgram = false;
    // A path beginning with '!' is not a file under the default path, so it is kept as written;
    // ParseFontResource relies on this to find its "!sys:" prefix.
    if (path.front() == '!') {
        res->mPath = path;
        res->mFromProgram = path == "!program";
    } else {
        res->mPath = mDefaultPath + path;
    }
    // The prefix goes before a given id and a derived one alike: prefix "IMAGE_" with id "LOGO"
    // gives "IMAGE_LOGO". Without an id, the name comes from the path.
    res->mId = mIdPrefix + (HasAttribute(element, L"id") ? NarrowAttribute(element, L"id") : GetFileName(res->mPath, true));
    res->mGroup = mCurrentGroup;
    // emplace leaves an existing entry untouched, so the first definition of an id stays. The
    // group list is extended only afterwards, so it never receives a record that the caller is
    // about to free.
    if (!map.emplace(res->mId, res).second) return Fail("Resource already defined.");
    GroupList(mCurrentGroup).push_back(res);
    return true;
}

// Shared frame of the three resource parsers: the common attributes first, then readOwn for those
// of the kind. If the common part fails, for instance on a duplicate id, res frees the record on
// return.
template <typename Record, typename ReadOwn>
bool ResourceManager::ParseResource(XMLElement* element, ResMap& map, std::unique_ptr<Record> res, ReadOwn readOwn) {
    if (!ParseCommonResource(element, res.get(), map)) return false;
    // The map owns the record from here on, even when its own attributes fail.
    return readOwn(*res.release());
}

bool ResourceManager::ParseImageResource(XMLElement* element) {
    return ParseResource(element, mImageRecords, std::make_unique<ImageRes>(), [&](ImageRes& res) {
        // Only the presence of a format attribute counts; its value is not read, so a4r4g4b4="0"
        // sets the flag too.
        res.mA4R4G4B4 = HasAttribute(element, L"a4r4g4b4");
        res.mR5G6B5 = HasAttribute(element, L"r5g6b5");
        res.mA8R8G8B8 = HasAttribute(element, L"a8r8g8b8");
        res.mA1R5G5B5 = HasAttribute(element, L"a1r5g5b5");
        if (const std::wstring* color = Attribute(element, L"alphacolor")) ScanManifestHex(*color, &res.mAlphaColor);
        res.mVariant = NarrowAttribute(element, L"variant");
        if (const std::wstring* rows = Attribute(element, L"rows")) res.mRows = ManifestDecimal(*rows);
        if (const std::wstring* cols = Attribute(element, L"cols")) res.mCols = ManifestDecimal(*cols);
        // Cel sizes divide by these; no image has more rows or columns of
        // cels than pixels on a side.
        if (res.mRows < 1 || res.mCols < 1) return Fail("Rows and cols must be 1 or more.");
        if (res.mRows > ImageLib::kMaxImageSide || res.mCols > ImageLib::kMaxImageSide)
            return Fail("Rows and cols must be " + std::to_string(ImageLib::kMaxImageSide) + " or fewer.");

        const std::wstring* anim = Attribute(element, L"anim");
        // Without an animation, or with "none", the remaining attributes are not read and
        // mAnimInfo stays as constructed.
        if (anim == nullptr) return true;
        int type = AnimTypeByName(*anim);
        if (type < 0) return Fail("Invalid animation type.");
        if (type == AnimInfo::AnimType_None) return true;
        AnimInfo& info = res.mAnimInfo;
        info.mAnimType = type;
        if (const std::wstring* delay = Attribute(element, L"framedelay")) info.mFrameDelay = ManifestDecimal(*delay);
        // The begin and end delays are not stored here but handed to Compute, and count as 0 when
        // absent.
        int beginDelay = 0;
        int endDelay = 0;
        if (const std::wstring* delay = Attribute(element, L"begindelay")) beginDelay = ManifestDecimal(*delay);
        if (const std::wstring* delay = Attribute(element, L"enddelay")) endDelay = ManifestDecimal(*delay);
        if (const std::wstring* delays = Attribute(element, L"perframedelay"))
            info.mPerFrameDelay = ManifestDecimalList(*delays);
        if (const std::wstring* frames = Attribute(element, L"framemap")) info.mFrameMap = ManifestDecimalList(*frames);
        // The animation's cel count is the longer side of the grid: 1 row of 8 columns gives 8,
        // and so does 4 rows of 8, where the image has 32 cels in all. The check needs both
        // numbers and must pass before Compute works with the lists from the manifest.
        const int celCount = std::max(res.mRows, res.mCols);
        if (!info.FitsCels(celCount, res.mRows * res.mCols))
            return Fail("The frame map or the frame delays ask for more than the image's cels.");
        info.Compute(celCount, beginDelay, endDelay);
        return true;
    });
}

// The record is given mApp because it needs the sound manager later, to release its sound.
// Attributes left out keep the record's defaults, which leave the manager's base volume and pan
// alone.
bool ResourceManager::ParseSoundResource(XMLElement* element) {
    return ParseResource(element, mSoundRecords, std::make_unique<SoundRes>(mApp), [&](SoundRes& res) {
        if (const std::wstring* volume = Attribute(element, L"volume")) ScanManifestDouble(*volume, &res.mVolume);
        if (const std::wstring* pan = Attribute(element, L"pan")) ScanManifestInt(*pan, &res.mPan);
        return true;
    });
}

bool ResourceManager::ParseFontResource(XMLElement* element) {
    return ParseResource(element, mFontRecords, std::make_unique<FontRes>(), [&](FontRes& res) {
        res.mImagePath = NarrowAttribute(element, L"image");
        res.mTags = NarrowAttribute(element, L"tags");
        static const std::string kSysPrefix = "!sys:";
        // Other fonts are complete here; the size and style attributes are read for system fonts
        // only.
        if (!res.mPath.starts_with(kSysPrefix)) return true;
        // What follows the prefix becomes the path: "!sys:Sans" gives "Sans". The record's id was
        // already settled from the unstripped path or the id attribute.
        res.mPath = res.mPath.substr(kSysPrefix.size());
        res.mSysFont = true;
        const std::wstring* size = Attribute(element, L"size");
        // A missing size becomes 0, so the check below refuses it just like a size of 0 or less.
        res.mSize = size != nullptr ? ManifestDecimal(*size) : 0;
        if (res.mSize < 1) return Fail("SysFont needs point size");
        res.mBold = HasAttribute(element, L"bold");
        res.mItalic = HasAttribute(element, L"italic");
        res.mShadow = HasAttribute(element, L"shadow");
        res.mUnderline = HasAttribute(element, L"underline");
        return true;
    });
}

} // namespace Nuzo
