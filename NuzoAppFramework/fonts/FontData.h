#pragma once
// The loaded description of a layered bitmap font, shared by every copy of
// an ImageFont through a reference count. It is read once, from a descriptor
// (".txt", a command per statement: FontDataCommands.cpp), a binary font file
// (".dat": FontDataBinary.cpp) or a legacy glyph strip with its widths file
// (FontDataLegacy.cpp), and never changes afterwards.

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "NuzoAppFramework/fonts/FontLayer.h"
#include "NuzoAppFramework/fonts/FontRecords.h"
#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/text/DescParser.h"

namespace Nuzo {

class Image;
class NuzoAppBase;

class FontData : public DescParser {
public:
    FontData();
    ~FontData() override;
    FontData(const FontData&) = delete;
    FontData& operator=(const FontData&) = delete;

    // Runs the descriptor at the path; false when it is already loaded or a
    // command failed. The result is also kept in mLoaded.
    bool Load(NuzoAppBase* app, const std::string& path);
    // Reads a binary font file; the result is also kept in mLoaded.
    bool LoadBinary(NuzoAppBase* app, const std::string& path);
    // One layer "MAIN" cut from a strip image (not owned; it must outlive the
    // font) by the widths file at the path.
    bool LoadLegacy(Image* image, const std::string& widthsPath);

    bool HandleCommand(const ListDataElement& params) override;
    // Prints the message with the file and the command's line; always false.
    bool Error(const std::wstring& text) override;

    // The layer named by a single item (in any case); false for a list or a
    // name never created ("Undefined Layer").
    bool DataToLayer(const DataElement& element, FontLayer** layer);
    // A packed 0xAARRGGBB integer or a list of four fractions red, green,
    // blue, alpha; false leaves the colour untouched.
    bool GetColorFromDataElement(const DataElement& element, Color* color);

    // Appends a layer (a copy of the source when given) under the name, with
    // its position in the list as base order. The caller enters it in the map.
    FontLayer* AddLayer(const std::string& name, const FontLayer* source);

    // The substitute of a character, or the character itself.
    wchar_t MapChar(wchar_t c) const;

    bool mLoaded = false;
    // ImageFont copies sharing this record; fonts are copied and deleted on
    // several threads.
    std::atomic<int> mRefCount{0};
    NuzoAppBase* mApp = nullptr;
    int mDefaultPointSize = 0;
    // Sorted by mFrom.
    std::vector<CharMapping> mCharMap;
    // In creation order; a list, so the map's pointers stay valid.
    std::list<FontLayer> mLayerList;
    std::map<std::string, FontLayer*> mLayerMap;
    std::string mSourcePath;
    std::wstring mErrorHeader;
};

} // namespace Nuzo
