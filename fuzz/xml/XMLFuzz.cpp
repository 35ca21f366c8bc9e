// Reads arbitrary input with the XML reader, from memory or from a file
// (chosen by the first byte), to the end or the first error.

#include "NuzoAppFramework/text/XMLParser.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    Nuzo::XMLParser parser;
    if (data[0] & 1) {
        if (!parser.OpenFile(ZrFuzz::WriteFuzzInputFile(data + 1, size - 1)))
            return 0;
    } else {
        parser.SetStringSource(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    Nuzo::XMLElement element;
    size_t attributes = 0;
    while (parser.NextElement(&element)) {
        Nuzo::XMLElement copy = element;
        attributes += copy.mAttrOrder.size() + copy.mRawAttrOrder.size();
        for (const auto& attribute : copy.mAttrOrder)
            attributes += attribute->second.size();
    }
    (void)parser.GetErrorText();
    (void)parser.GetCurrentLineNum();
    return attributes == static_cast<size_t>(-1) ? 1 : 0;
}
