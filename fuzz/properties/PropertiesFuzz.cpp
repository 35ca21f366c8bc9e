// Parses arbitrary files as properties files into a set of property maps.

#include "NuzoAppFramework/text/PropertiesParser.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Nuzo::PropertyMaps maps;
    Nuzo::PropertiesParser parser(maps);
    bool ok = parser.ParsePropertiesFile(ZrFuzz::WriteFuzzInputFile(data, size));
    // A failure always explains itself.
    if (!ok && parser.GetErrorText().empty())
        __builtin_trap();
    return 0;
}
