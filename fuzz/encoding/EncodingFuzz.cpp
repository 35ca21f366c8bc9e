// Feeds arbitrary bytes to the character reader as a file, either with its
// encoding taken from the byte-order mark or forced by the first byte, and
// mixes in put-back characters.

#include "NuzoAppFramework/text/EncodingParser.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const std::string& path = ZrFuzz::WriteFuzzInputFile(data + 1, size - 1);

    Nuzo::EncodingParser parser;
    if (mode % 7 < 5)
        parser.SetEncodingType(static_cast<Nuzo::EncodingParser::EncodingType>(mode % 7));
    if (!parser.OpenFile(path))
        return 0;

    wchar_t c = 0;
    // Every call consumes at least one byte or one put-back character.
    for (size_t reads = 0; reads < 2 * size + 16; ++reads) {
        Nuzo::EncodingParser::GetCharResult result = parser.GetChar(&c);
        if (result == Nuzo::EncodingParser::GETCHAR_END_OF_DATA && parser.EndOfFile())
            break;
        if (result == Nuzo::EncodingParser::GETCHAR_SUCCESS && (mode & 0x80) && c == L'<') {
            parser.PutString(L"x>");
            parser.PutChar(c + 1);
        }
    }
    parser.CloseFile();
    return 0;
}
