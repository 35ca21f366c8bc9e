// Loads arbitrary files as descriptor files. Every command is run through all
// conversions, and "Define NAME value" commands fill the define table the
// way a font descriptor does, so later commands resolve names.

#include "NuzoAppFramework/text/DescParser.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class ExercisingDescParser : public Nuzo::DescParser {
public:
    // Converts every item first and stores a definition afterwards, so the value of a "Define" is
    // resolved only against names from earlier commands.
    bool HandleCommand(const Nuzo::ListDataElement& params) override {
        const auto& items = params.mElementVector;
        for (const auto& item : items)
            Exercise(*item);
        (void)DataElementToString(params, false);

        std::wstring command;
        // The name must not be a list, since the cast below is valid only for a single element.
        // Once the table holds 64 entries nothing more is stored, not even a new value for a known
        // name.
        if (DataToString(*items[0], &command) && command == L"Define" && items.size() >= 3 &&
            !items[1]->mIsList && mDefineMap.size() < 64) {
            const auto& name = static_cast<const Nuzo::SingleDataElement&>(*items[1]).mString;
            // The key is upper-cased, so "Define abc 1" followed by "Define ABC 2" leaves one
            // entry, ABC, with the second value. The table gets its own duplicate of the element.
            mDefineMap[Nuzo::Upper(name)] = items[2]->Duplicate();
        }
        // Lets the input itself choose to have a command refused, so that outcome is reached as
        // well.
        return command != L"Stop";
    }

private:
    // Conversion failures are expected and ignored; each conversion writes to its own fresh
    // variable, so none sees another's result.
    void Exercise(const Nuzo::DataElement& element) {
        std::wstring text;
        int number = 0;
        Nuzo::ListDataElement list;
        std::vector<std::wstring> texts;
        std::vector<int> numbers;
        std::vector<double> decimals;
        (void)DataToString(element, &text);
        (void)DataToInt(element, &number);
        (void)DataToList(element, &list);
        (void)DataToStringVector(element, &texts);
        (void)DataToIntVector(element, &numbers);
        (void)DataToDoubleVector(element, &decimals);
        (void)DataElementToString(element, true);
        if (!element.mIsList) {
            const auto& token = static_cast<const Nuzo::SingleDataElement&>(element).mString;
            (void)Unquote(token);
            (void)IsImmediate(token);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new parser for each input keeps definitions from leaking into the next run, which would
    // make a finding hard to reproduce.
    ExercisingDescParser parser;
    bool ok = parser.LoadDescriptor(ZrFuzz::WriteFuzzInputFile(data, size));
    (void)ok;
    return 0;
}
