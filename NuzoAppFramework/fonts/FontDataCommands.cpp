// The descriptor commands of a font: each statement of a ".txt" font file is
// one command, looked up by name (in any case), checked for its item count
// and then run. A failing command reports one message and stops the load.
#include <algorithm>
#include <functional>

#include "NuzoAppFramework/fonts/FontData.h"
#include "NuzoAppFramework/fonts/FontImageLoader.h"
#include "NuzoAppFramework/graphics/FontRounding.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/util/NumberParsing.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "NuzoAppFramework/util/StringConversion.h"

namespace Nuzo {

namespace {

const wchar_t kInvalidType[] = L"Invalid Paramater Type";
const wchar_t kSizeMismatch[] = L"List Size Mismatch";

using Args = std::vector<std::unique_ptr<DataElement>>;

// The cast is not checked, so the element must already be known not to be a list.
const SingleDataElement& AsSingle(const DataElement& element) {
    return static_cast<const SingleDataElement&>(element);
}

// What a command found wrong while it went on with the remaining items.
struct Outcome {
    bool wrongType = false;
    bool sizeMismatch = false;

    // Reports the more telling of the two faults; true when there was none.
    bool Report(FontData& font) const {
        // Only one message is printed even when both flags are set. Error returns false, so the
        // command fails although its good items have already been stored.
        if (wrongType)
            return font.Error(kInvalidType);
        if (sizeMismatch)
            return font.Error(kSizeMismatch);
        return true;
    }
};

// An integer as written in a single item; defines are not resolved.
bool RawInt(const DataElement& element, int* value) {
    *value = 0;
    return !element.mIsList && StringToInt(AsSingle(element).mString, value);
}

// The name item of a layer-creating command, in upper case.
bool LayerName(const DataElement& element, std::string* name) {
    if (element.mIsList)
        return false;
    *name = WStringToString(Upper(AsSingle(element).mString));
    return true;
}

std::string NarrowUpper(const std::wstring& text) { return WStringToString(Upper(text)); }

// The layer of the first argument; an undefined one has already been reported
// and fails the argument.
FontLayer* ArgLayer(FontData& font, const DataElement& element) {
    // DataToLayer clears the pointer before its own checks, so its result can be ignored here:
    // null means a list or an unknown name. Callers then report an invalid type as well, so an
    // unknown name prints two messages.
    FontLayer* layer = nullptr;
    font.DataToLayer(element, &layer);
    return layer;
}

// Takes over the value and drops the earlier define of that name. The name must already be in
// upper case, as all callers here pass it. The result is always true, so a command can end with
// this call.
bool ReplaceDefine(FontData& font, const std::wstring& name, std::unique_ptr<DataElement> value) {
    font.mDefineMap.erase(name);
    font.mDefineMap[name] = std::move(value);
    return true;
}

bool Define(FontData& font, const Args& args) {
    // The name must be a plain word; a list or an immediate value cannot be defined.
    if (args[1]->mIsList || FontData::IsImmediate(AsSingle(*args[1]).mString))
        return font.Error(kInvalidType);
    const std::wstring name = Upper(AsSingle(*args[1]).mString);
    // The old define goes before the new value is resolved, so a value that mentions its own name
    // no longer finds the former meaning, and a list that fails to resolve leaves the name
    // undefined.
    font.mDefineMap.erase(name);
    const DataElement& value = *args[2];
    if (!value.mIsList) {
        DataElement* define = font.Dereference(AsSingle(value).mString);
        // Either way the define gets its own copy, so redefining the name it was taken from does
        // not change it later.
        return ReplaceDefine(font, name, define != nullptr ? define->Duplicate() : value.Duplicate());
    }
    auto resolved = std::make_unique<ListDataElement>();
    if (!font.GetValues(static_cast<const ListDataElement&>(value), resolved.get()))
        return false;
    return ReplaceDefine(font, name, std::move(resolved));
}

// Single items hold text, so computed numbers are written back as text and parsed again when a
// command uses them.
std::unique_ptr<DataElement> IntText(int value) {
    return std::make_unique<SingleDataElement>(std::to_wstring(value));
}

// Cuts a horizontal strip into side-by-side rectangles and defines the list of them under the
// name. The start rectangle gives x, y and height; its own width is not used. With 10, 5, 99, 20
// and widths 8 and 6 the result is (10, 5, 8, 20) and (18, 5, 6, 20), the shape LayerSetImageMap
// takes for its values.
bool CreateHorzSpanRectList(FontData& font, const Args& args) {
    std::vector<int> rect;
    std::vector<int> widths;
    if (args[1]->mIsList || !font.DataToIntVector(*args[2], &rect) || rect.size() != 4 ||
        !font.DataToIntVector(*args[3], &widths))
        return font.Error(kInvalidType);
    auto spans = std::make_unique<ListDataElement>();
    int x = rect[0];
    for (int width : widths) {
        auto span = std::make_unique<ListDataElement>();
        for (int value : {x, rect[1], width, rect[3]})
            span->mElementVector.push_back(IntText(value));
        spans->mElementVector.push_back(std::move(span));
        x += width;
    }
    return ReplaceDefine(font, Upper(AsSingle(*args[1]).mString), std::move(spans));
}

bool SetDefaultPointSize(FontData& font, const Args& args) {
    // The font's field is handed over directly and RawInt zeroes it first, so the former size does
    // not survive a bad item.
    return RawInt(*args[1], &font.mDefaultPointSize) || font.Error(kInvalidType);
}

bool IsOneChar(const std::wstring& text) { return text.size() == 1; }

bool SetCharMap(FontData& font, const Args& args) {
    std::vector<std::wstring> sources;
    std::vector<std::wstring> targets;
    if (!font.DataToStringVector(*args[1], &sources) || !font.DataToStringVector(*args[2], &targets))
        return font.Error(kInvalidType);
    // Checked before the map is touched, so lists of unequal length leave the old map in place.
    if (sources.size() != targets.size())
        return font.Error(kSizeMismatch);
    Outcome outcome;
    // The new map replaces the old one entirely. A pair that is not one character on both sides
    // keeps its default entry, and the command fails at the end, after the good pairs are stored.
    font.mCharMap.assign(sources.size(), CharMapping{});
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!IsOneChar(sources[i]) || !IsOneChar(targets[i])) {
            outcome.wrongType = true;
            continue;
        }
        font.mCharMap[i] = CharMapping{static_cast<uint16_t>(sources[i][0]), static_cast<uint16_t>(targets[i][0])};
    }
    // The table has to be in order of mFrom, whatever order the descriptor lists the characters
    // in, before MapChar looks anything up.
    SortCharMappings(font.mCharMap);
    return outcome.Report(font);
}

// Appends the layer and enters it in the map unless the name is taken, in
// which case the earlier layer keeps the name and the command still succeeds.
bool EnterNewLayer(FontData& font, const std::string& name, const FontLayer* source) {
    FontLayer* layer = font.AddLayer(name, source);
    // Here emplace leaves an existing entry alone, whereas the binary reader overwrites it. The
    // new layer stays in the list, but later commands using the name still reach the earlier one.
    if (!font.mLayerMap.emplace(name, layer).second)
        font.Error(L"Layer Already Exists");
    return true;
}

bool CreateLayer(FontData& font, const Args& args) {
    std::string name;
    if (!LayerName(*args[1], &name))
        return font.Error(kInvalidType);
    return EnterNewLayer(font, name, nullptr);
}

bool CreateLayerFrom(FontData& font, const Args& args) {
    std::string name;
    FontLayer* source = nullptr;
    // The source is looked up at once, so it must have been created by an earlier statement. The
    // copy starts with what the source has been given up to this point.
    if (!LayerName(*args[1], &name) || (source = ArgLayer(font, *args[2])) == nullptr)
        return font.Error(kInvalidType);
    return EnterNewLayer(font, name, source);
}

using TagList = std::vector<std::string> FontLayer::*;

// Builds the command for one of the two tag lists, chosen by the member pointer. Tags are added to
// those already there, including tags copied from a source layer, and repeats are kept.
std::function<bool(FontData&, const Args&)> AppendTags(TagList tags) {
    return [tags](FontData& font, const Args& args) {
        FontLayer* layer = ArgLayer(font, *args[1]);
        std::vector<std::wstring> texts;
        if (layer == nullptr || !font.DataToStringVector(*args[2], &texts))
            return font.Error(kInvalidType);
        for (const std::wstring& text : texts)
            (layer->*tags).push_back(NarrowUpper(text));
        return true;
    };
}

bool LayerPointRange(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    int low = 0;
    int high = 0;
    // Both numbers are parsed into locals first, so a bad second one leaves the layer's old range
    // whole.
    if (layer == nullptr || !RawInt(*args[2], &low) || !RawInt(*args[3], &high))
        return font.Error(kInvalidType);
    layer->mMinPointSize = low;
    layer->mMaxPointSize = high;
    return true;
}

// A command that sets one integer field of a layer from a raw integer.
std::function<bool(FontData&, const Args&)> SetLayerInt(int FontLayer::*field) {
    return [field](FontData& font, const Args& args) {
        FontLayer* layer = ArgLayer(font, *args[1]);
        int value = 0;
        if (layer == nullptr || !RawInt(*args[2], &value))
            return font.Error(kInvalidType);
        layer->*field = value;
        return true;
    };
}

bool LayerSetDrawMode(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    int mode = 0;
    // Modes other than 0 and 1 are refused, and the layer then keeps the mode it had.
    if (layer == nullptr || !RawInt(*args[2], &mode) || (mode != 0 && mode != 1))
        return font.Error(kInvalidType);
    layer->mDrawMode = mode;
    return true;
}

std::function<bool(FontData&, const Args&)> SetLayerColor(Color FontLayer::*field) {
    return [field](FontData& font, const Args& args) {
        FontLayer* layer = ArgLayer(font, *args[1]);
        // The layer's field is passed directly; this works because a colour that cannot be read
        // leaves it untouched.
        if (layer == nullptr || !font.GetColorFromDataElement(*args[2], &(layer->*field)))
            return font.Error(kInvalidType);
        return true;
    };
}

bool LayerSetOffset(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    std::vector<int> offset;
    if (layer == nullptr || !font.DataToIntVector(*args[2], &offset) || offset.size() != 2)
        return font.Error(kInvalidType);
    layer->mOffset = TPoint<int>(offset[0], offset[1]);
    return true;
}

bool LayerSetImage(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    std::wstring file;
    if (layer == nullptr || !font.DataToString(*args[2], &file))
        return font.Error(kInvalidType);
    // The file name is combined with the folder of the descriptor, which Load stored in
    // mSourcePath. Binary fonts name their sheets from the resource folder instead.
    const std::string path = GetPathFrom(WStringToString(file), GetFileDir(font.mSourcePath));
    FontSheetRef sheet = LoadFontImage(font.mApp, path);
    // The path is recorded before the test, so after a failed load the layer has the new path but
    // still the image it had before.
    layer->mImagePath = path;
    if (static_cast<Image*>(sheet) == nullptr)
        return font.Error(L"Failed to Load Image");
    layer->mImage = sheet;
    return true;
}

// The per-character commands: a layer, one-character texts and one value per
// character, each value `intsPerValue` integers. The first such command of a
// layer fixes its characters.
struct PerCharCommand {
    // Points into the font's layer list and is not owned; set by Read.
    FontLayer* layer = nullptr;
    std::vector<std::wstring> chars;
    // One entry per value; a value of the wrong shape is left empty.
    std::vector<std::vector<int>> values;
    Outcome outcome;

    // Reads the arguments; false after reporting a wrong one.
    bool Read(FontData& font, const Args& args, size_t intsPerValue) {
        layer = ArgLayer(font, *args[1]);
        if (layer == nullptr || !font.DataToStringVector(*args[2], &chars) || !ReadValues(font, *args[3], intsPerValue))
            return font.Error(kInvalidType);
        // A difference in length is only noted here, so the items that do pair up are still
        // applied before the command fails.
        outcome.sizeMismatch = chars.size() != values.size();
        return true;
    }

    // The number of complete pairs: three characters with two values give 2, so neither vector is
    // read past its end.
    size_t Count() const { return std::min(chars.size(), values.size()); }

    // The record of the i-th character; null for a text that is not one
    // character (a wrong argument) or a character the table lacks (skipped).
    CharData* Record(size_t i) {
        if (!IsOneChar(chars[i])) {
            outcome.wrongType = true;
            return nullptr;
        }
        // The pointer leads into the layer's table, so the table must have its final size before
        // records are asked for.
        return FindCharData(layer->mCharData, static_cast<uint16_t>(chars[i][0]));
    }

    // The i-th value, or null (a wrong argument) when it has the wrong shape.
    const std::vector<int>* Value(size_t i) {
        // An empty entry can only mean a bad one, since a good value has at least one integer.
        if (values[i].empty()) {
            outcome.wrongType = true;
            return nullptr;
        }
        return &values[i];
    }

private:
    bool ReadValues(FontData& font, const DataElement& element, size_t intsPerValue) {
        // With one integer per value the descriptor gives a flat list: 8, 6, 7 becomes {8}, {6},
        // {7}, so the code that applies values sees the same shape in both cases.
        if (intsPerValue == 1) {
            std::vector<int> flat;
            if (!font.DataToIntVector(element, &flat))
                return false;
            for (int value : flat)
                values.push_back({value});
            return true;
        }
        ListDataElement list;
        if (!font.DataToList(element, &list))
            return false;
        for (const auto& item : list.mElementVector) {
            std::vector<int> ints;
            // A bad item is stored as an empty entry rather than dropped, which keeps every later
            // value lined up with its character.
            if (!item->mIsList || !font.DataToIntVector(*item, &ints) || ints.size() != intsPerValue)
                ints.clear();
            values.push_back(std::move(ints));
        }
        return true;
    }
};

// A per-character command whose values are stored by `apply`.
std::function<bool(FontData&, const Args&)> SetPerChar(size_t intsPerValue,
                                                       std::function<void(CharData&, const std::vector<int>&)> apply) {
    // Both parameters are captured by copy because the returned function lives on in the command
    // table after this call has ended.
    return [intsPerValue, apply](FontData& font, const Args& args) {
        PerCharCommand command;
        if (!command.Read(font, args, intsPerValue))
            return false;
        // This must come before the records are looked up: on a layer with no characters yet,
        // Record would find nothing and every value would be skipped.
        command.layer->SetLayerCharacterMap(command.chars);
        for (size_t i = 0; i < command.Count(); ++i) {
            CharData* record = command.Record(i);
            // The value is fetched even when there is no record, so a badly shaped value is noted
            // for characters the table lacks too.
            const std::vector<int>* value = command.Value(i);
            if (record != nullptr && value != nullptr)
                apply(*record, *value);
        }
        return command.outcome.Report(font);
    };
}

// The sums are made in 64 bits because x and width come straight from the descriptor and could
// overflow an int. A rectangle may end right at the edge: x 90 with width 10 fits an image 100
// wide.
bool InsideImage(const std::vector<int>& r, const Image& image) {
    return r[0] >= 0 && r[1] >= 0 && static_cast<long long>(r[0]) + r[2] <= image.GetWidth() &&
           static_cast<long long>(r[1]) + r[3] <= image.GetHeight();
}

bool LayerSetImageMap(FontData& font, const Args& args) {
    PerCharCommand command;
    if (!command.Read(font, args, 4))
        return false;
    const Image* image = command.layer->mImage;
    // LayerSetImage has to run first, since the rectangles are checked against the sheet. Leaving
    // before the next step also means a failed command does not fix the layer's characters.
    if (image == nullptr)
        return font.Error(L"Layer image not set");
    command.layer->SetLayerCharacterMap(command.chars);
    for (size_t i = 0; i < command.Count(); ++i) {
        CharData* record = command.Record(i);
        const std::vector<int>* rect = command.Value(i);
        if (rect == nullptr)
            continue;
        // This stops the command at once: rectangles stored in earlier rounds stay, and the
        // default height below is not updated.
        if (!InsideImage(*rect, *image))
            return font.Error(L"Image rectangle out of bounds");
        if (record != nullptr)
            record->mImageRect = TRect<int>((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    }
    // The default height is the lowest bottom edge of all glyphs in the table, and never below
    // zero. Offsets 2 and -1 with heights 10 and 9 give 12 and 8, so 12. It uses the offsets known
    // now; LayerSetCharOffsets does not work it out again.
    int height = 0;
    for (const CharData& record : command.layer->mCharData)
        height = std::max(height, ClampToInt(static_cast<long long>(record.mOffset.mY) + record.mImageRect.mHeight));
    command.layer->mDefaultHeight = height;
    return command.outcome.Report(font);
}

bool LayerSetKerningPairs(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    std::vector<std::wstring> pairs;
    std::vector<int> offsets;
    if (layer == nullptr || !font.DataToStringVector(*args[2], &pairs) || !font.DataToIntVector(*args[3], &offsets))
        return font.Error(kInvalidType);
    Outcome outcome;
    outcome.sizeMismatch = pairs.size() != offsets.size();
    std::vector<KernPair> table;
    for (size_t i = 0; i < std::min(pairs.size(), offsets.size()); ++i) {
        // A pair is written as one text of exactly two characters, left then right, such as AV.
        // Others are passed over and make the command fail at the end.
        if (pairs[i].size() != 2) {
            outcome.wrongType = true;
            continue;
        }
        table.push_back(KernPair{KernKey(static_cast<uint32_t>(pairs[i][0]), static_cast<uint32_t>(pairs[i][1])),
                                 static_cast<int16_t>(offsets[i])});
    }
    // The pairs are gathered in a local table, sorted, and then replace the layer's old table as a
    // whole, so a second command does not add to the first.
    SortKernPairs(table);
    layer->mKerningPairs = std::move(table);
    return outcome.Report(font);
}

bool LayerSetExInfo(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    std::vector<std::wstring> keys;
    std::vector<std::wstring> values;
    if (layer == nullptr || !font.DataToStringVector(*args[2], &keys) || !font.DataToStringVector(*args[3], &values))
        return font.Error(kInvalidType);
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
        layer->mExInfo.emplace(keys[i], values[i]);
    // The entries that pair up have been stored by now; a leftover key or value still fails the
    // command.
    return keys.size() == values.size() || font.Error(kSizeMismatch);
}

bool LayerSetAlphaCorrection(FontData& font, const Args& args) {
    FontLayer* layer = ArgLayer(font, *args[1]);
    int value = 0;
    if (layer == nullptr || !font.DataToInt(*args[2], &value))
        return font.Error(kInvalidType);
    // Any nonzero integer turns the correction on.
    layer->mAlphaCorrection = value != 0;
    return true;
}

// The item count is what lets the run functions index their arguments without a check: a command
// with 3 items may use args[1] and args[2] and nothing beyond.
struct Command {
    const wchar_t* name;
    size_t items; // the name included
    std::function<bool(FontData&, const Args&)> run;
};

const std::vector<Command>& Commands() {
    // Built on the first call and shared by every font afterwards. When adding a command, the item
    // count must be one more than the highest argument index its function reads.
    static const std::vector<Command> commands = {
        {L"Define", 3, Define},
        {L"CreateHorzSpanRectList", 4, CreateHorzSpanRectList},
        {L"SetDefaultPointSize", 2, SetDefaultPointSize},
        {L"SetCharMap", 3, SetCharMap},
        {L"CreateLayer", 2, CreateLayer},
        {L"CreateLayerFrom", 3, CreateLayerFrom},
        {L"LayerRequireTags", 3, AppendTags(&FontLayer::mRequiredTags)},
        {L"LayerExcludeTags", 3, AppendTags(&FontLayer::mExcludedTags)},
        {L"LayerPointRange", 4, LayerPointRange},
        {L"LayerSetPointSize", 3, SetLayerInt(&FontLayer::mPointSize)},
        {L"LayerSetHeight", 3, SetLayerInt(&FontLayer::mHeight)},
        {L"LayerSetImage", 3, LayerSetImage},
        {L"LayerSetDrawMode", 3, LayerSetDrawMode},
        {L"LayerSetColorMult", 3, SetLayerColor(&FontLayer::mColorMult)},
        {L"LayerSetColorAdd", 3, SetLayerColor(&FontLayer::mColorAdd)},
        {L"LayerSetAscent", 3, SetLayerInt(&FontLayer::mAscent)},
        {L"LayerSetAscentPadding", 3, SetLayerInt(&FontLayer::mAscentPadding)},
        {L"LayerSetLineSpacingOffset", 3, SetLayerInt(&FontLayer::mLineSpacingOffset)},
        {L"LayerSetOffset", 3, LayerSetOffset},
        {L"LayerSetCharWidths", 4,
         SetPerChar(1, [](CharData& record, const std::vector<int>& v) { record.mWidth = v[0]; })},
        {L"LayerSetSpacing", 3, SetLayerInt(&FontLayer::mSpacing)},
        {L"LayerSetImageMap", 4, LayerSetImageMap},
        {L"LayerSetCharOffsets", 4,
         SetPerChar(2, [](CharData& record, const std::vector<int>& v) { record.mOffset = TPoint<int>(v[0], v[1]); })},
        {L"LayerSetKerningPairs", 4, LayerSetKerningPairs},
        {L"LayerSetBaseOrder", 3, SetLayerInt(&FontLayer::mBaseOrder)},
        {L"LayerSetCharOrders", 4,
         SetPerChar(1, [](CharData& record, const std::vector<int>& v) { record.mOrder = v[0]; })},
        {L"LayerSetExInfo", 4, LayerSetExInfo},
        {L"LayerSetAlphaCorrection", 3, LayerSetAlphaCorrection},
    };
    return commands;
}

} // namespace

bool FontData::HandleCommand(const ListDataElement& params) {
    const Args& args = params.mElementVector;
    // This needs a statement with at least one item, the first of them not a list.
    const std::wstring& name = AsSingle(*args.front()).mString;
    for (const Command& command : Commands()) {
        if (wcsicmp(name.c_str(), command.name) != 0)
            continue;
        // The count must match exactly, so a layer command that sets one value takes three items:
        // its name, the layer and the value. This test must stay ahead of the call, which relies
        // on it.
        if (args.size() != command.items)
            return Error(L"Invalid Number of Parameters");
        return command.run(*this, args);
    }
    return Error(L"Unknown Command");
}

} // namespace Nuzo
