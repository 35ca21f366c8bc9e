/*
 * Holds what the loaders and the descriptor commands share: starting a descriptor load, printing
 * errors with their place, finding layers by name and reading colours. Load sets the state the
 * commands depend on, then hands over to the parser base. Layers live in a list and are found
 * through a map of upper-case names, which AddLayer leaves to its caller.
 */
#include "NuzoAppFramework/fonts/FontData.h"

#include "Common/Diagnostics.h"
#include "NuzoAppFramework/util/NumberParsing.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"

namespace Nuzo {

namespace {

// Fractions are cut, not rounded: 0.5 gives 127 and 1.0 gives 255.
int TruncatedChannel(double fraction) { return static_cast<int>(fraction * 255.0); }

} // namespace

FontData::FontData() = default;

FontData::~FontData() = default;

bool FontData::Load(NuzoAppBase* app, const std::string& path) {
    if (mLoaded)
        return false;
    // The application, error header and source path must be set before the descriptor runs,
    // because its commands load images and report errors with them.
    mApp = app;
    mCurrentLine.clear();
    mErrorHeader = L"Font Descriptor Error in " + StringToWString(path) + L"\r\n";
    mSourcePath = path;
    mLoaded = LoadDescriptor(path);
    return mLoaded;
}

bool FontData::Error(const std::wstring& text) {
    std::wstring message = mErrorHeader + text;
    // Load clears the current line, so an error raised before any statement is read prints without
    // a line number.
    if (!mCurrentLine.empty()) {
        message += L" on Line ";
        message += std::to_wstring(mCurrentLineNum) + L":\r\n\r\n";
        message += mCurrentLine;
    }
    NuzoCommon::PrintDiagnostic("FontData: Error: %s\n", NarrowForMessage(message).c_str());
    return false;
}

bool FontData::DataToLayer(const DataElement& element, FontLayer** layer) {
    *layer = nullptr;
    if (element.mIsList)
        return false;
    const std::string name = WStringToString(Upper(static_cast<const SingleDataElement&>(element).mString));
    auto found = mLayerMap.find(name);
    if (found == mLayerMap.end())
        return Error(L"Undefined Layer");
    *layer = found->second;
    return true;
}

bool FontData::GetColorFromDataElement(const DataElement& element, Color* color) {
    if (!element.mIsList) {
        int packed = 0;
        if (!StringToInt(static_cast<const SingleDataElement&>(element).mString, &packed))
            return false;
        *color = Color(packed);
        return true;
    }
    std::vector<double> channels;
    if (!DataToDoubleVector(element, &channels) || channels.size() != 4)
        return false;
    *color = Color(TruncatedChannel(channels[0]), TruncatedChannel(channels[1]), TruncatedChannel(channels[2]),
                   TruncatedChannel(channels[3]));
    return true;
}

FontLayer* FontData::AddLayer(const std::string& name, const FontLayer* source) {
    const int position = static_cast<int>(mLayerList.size());
    // A copy brings along the source's name, owner and base order, so all three are set again
    // below.
    FontLayer& layer = source != nullptr ? mLayerList.emplace_back(*source) : mLayerList.emplace_back(this);
    layer.mFontData = this;
    layer.mName = name;
    layer.mBaseOrder = position;
    return &layer;
}

wchar_t FontData::MapChar(wchar_t c) const {
    if (c < 0 || c > 0xFFFF)
        return c; // the tables hold 16-bit characters only
    const CharMapping* mapping = FindCharMapping(mCharMap, static_cast<uint16_t>(c));
    return mapping != nullptr ? static_cast<wchar_t>(mapping->mTo) : c;
}

} // namespace Nuzo
