/*
 * Delivers characters from two sources in a fixed order: the put-back stack first, then the open
 * file through the decoder chosen for it. Opening a file picks that decoder and marks the start of
 * the data, which lets a decoder drop a byte-order mark there. String input is loaded onto the
 * same stack, so it needs no file and no decoder. A decoder reports bad bytes through its error
 * flag, and GetChar turns that into a result distinct from the end of the data.
 */
#include "NuzoAppFramework/text/EncodingParser.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/util/StringConversion.h"

#include <cstdint>

namespace Nuzo {

namespace {

// Expects a value of at most 16 bits; 0xFFFE becomes 0xFEFF.
unsigned SwapUnit(unsigned unit) {
    return ((unit & 0xFF) << 8) | (unit >> 8);
}

bool IsContinuationByte(int byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

EncodingParser::EncodingParser() : mMaxFileBytes(NuzoCommon::kMaxTextFileBytes) {}

EncodingParser::~EncodingParser() {
    if (mFile != nullptr)
        fclose(mFile);
}

void EncodingParser::SetEncodingType(EncodingType encoding) {
    // Indexed by the EncodingType value, so the order must match the enum. The range test below
    // keeps other values from reading past the table and leaves the current decoder as it was.
    static const Decoder kDecoders[] = {
        &EncodingParser::GetAsciiChar,   &EncodingParser::GetUTF8Char,
        &EncodingParser::GetUTF16Char,   &EncodingParser::GetUTF16LEChar,
        &EncodingParser::GetUTF16BEChar,
    };
    if (encoding < ENCODING_ASCII || encoding > ENCODING_UTF_16_BE)
        return;
    mDecoder = kDecoders[encoding];
    // Neither OpenFile nor CloseFile clears this, so the choice outlasts a single file.
    mEncodingForced = true;
}

// Any file already open is closed first, so after a failure no file is open.
bool EncodingParser::OpenFile(const std::string& fileName) {
    CloseFile();
    // Only a regular file: a folder yields no bytes and a pipe would block,
    // so either is refused like a missing file; so is one too large, whose
    // characters a reader would gather in memory several times over.
    FILE* file = NuzoCommon::OpenFileWithinLimit(fileName, mMaxFileBytes, &mOpenStatus);
    if (file == nullptr)
        return false;
    mFile = file;
    if (!mEncodingForced)
        ChooseDecoderFromByteOrderMark();
    mAtFirstChar = true;
    return true;
}

void EncodingParser::ChooseDecoderFromByteOrderMark() {
    fseek(mFile, 0, SEEK_END);
    long length = ftell(mFile);
    fseek(mFile, 0, SEEK_SET);
    mDecoder = &EncodingParser::GetAsciiChar;

    unsigned char mark[3] = {0, 0, 0};
    // A two-byte file can still hold a UTF-16 mark, so two bytes are read then. For a shorter
    // file, or when the length is unknown (-1), nothing is read and the one-byte decoder stays.
    size_t got = length >= 2 ? fread(mark, 1, length >= 3 ? 3 : 2, mFile) : 0;
    if (got >= 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF)))
        mDecoder = &EncodingParser::GetUTF16Char;
    else if (got >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF)
        mDecoder = &EncodingParser::GetUTF8Char;
    // The decoders consume the mark themselves, so reading starts at byte 0.
    fseek(mFile, 0, SEEK_SET);
}

bool EncodingParser::CloseFile() {
    if (mFile == nullptr)
        return false;
    fclose(mFile);
    mFile = nullptr;
    return true;
}

bool EncodingParser::EndOfFile() {
    if (!mPutBack.empty())
        return false;
    // A read error ends the data as well, so no reader loops on a broken stream.
    return mFile == nullptr || feof(mFile) || ferror(mFile);
}

void EncodingParser::SetStringSource(const std::wstring& source) {
    // The next character is taken from the back, so the text is stored reversed: "ab" is kept as
    // b, a.
    mPutBack.assign(source.rbegin(), source.rend());
}

void EncodingParser::SetStringSource(const std::string& source) {
    SetStringSource(StringToWString(source));
}

EncodingParser::GetCharResult EncodingParser::GetChar(wchar_t* out) {
    if (out == nullptr)
        return GETCHAR_FAILURE;
    if (!mPutBack.empty()) {
        *out = mPutBack.back();
        mPutBack.pop_back();
        return GETCHAR_SUCCESS;
    }
    // Tested before decoding, so a stream that has ended or failed is not read again.
    if (mFile == nullptr || feof(mFile) || ferror(mFile))
        return GETCHAR_END_OF_DATA;
    bool error = false;
    if ((this->*mDecoder)(out, &error))
        return GETCHAR_SUCCESS;
    return error ? GETCHAR_INVALID_CHAR : GETCHAR_END_OF_DATA;
}

bool EncodingParser::PutChar(wchar_t c) {
    mPutBack.push_back(c);
    return true;
}

bool EncodingParser::PutString(const std::wstring& text) {
    // Goes on top of what is already there: with c waiting, putting back "ab" makes the next reads
    // a, b, c.
    mPutBack.insert(mPutBack.end(), text.rbegin(), text.rend());
    return true;
}

// A byte from 0x80 up becomes the code point of the same number, so no byte is invalid in this
// decoder.
bool EncodingParser::GetAsciiChar(wchar_t* out, bool* /*error*/) {
    int byte = fgetc(mFile);
    if (byte == EOF)
        return false;
    *out = static_cast<wchar_t>(byte);
    return true;
}

// The lead byte gives the number of continuation bytes and the top bits, and each continuation
// adds six bits. E2 82 AC starts with 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which
// is U+20AC.
bool EncodingParser::GetUTF8Char(wchar_t* out, bool* error) {
    for (;;) {
        int lead = fgetc(mFile);
        if (lead == EOF)
            return false;

        int continuations = 0;
        uint32_t value = 0;
        if (lead < 0x80) {
            value = static_cast<uint32_t>(lead);
        } else if (lead >= 0xC0 && lead <= 0xDF) {
            continuations = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            continuations = 3;
            value = lead & 0x07;
        } else if (lead >= 0xF8 && lead <= 0xFB) {
            continuations = 4;
            value = lead & 0x03;
        } else {
            *error = true; // a stray continuation byte, or FC-FF
            return false;
        }

        for (int i = 0; i < continuations; ++i) {
            int byte = fgetc(mFile);
            if (byte == EOF || !IsContinuationByte(byte)) {
                *error = true;
                return false;
            }
            // Overlong forms show in the lead and the first continuation byte.
            bool overlong = i == 0 && ((lead == 0xE0 && byte < 0xA0) || (lead == 0xF0 && byte < 0x90) ||
                                       (lead == 0xF8 && byte < 0x88));
            // E0 9F BF would give 0x7FF, a value that two bytes can hold.
            if (overlong) {
                *error = true;
                return false;
            }
            value = value * 64 + static_cast<uint32_t>(byte & 0x3F);
        }
        // C0 and C1 can only lead values below 0x80, which fit in one byte: C1 BF would give 127.
        // Surrogates belong to UTF-16 and are no characters of their own.
        if (lead == 0xC0 || lead == 0xC1 || (value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE ||
            value == 0xFFFF) {
            *error = true;
            return false;
        }
        if (value == 0xFEFF && mAtFirstChar) {
            mAtFirstChar = false;
            continue; // a byte-order mark is not part of the text
        }
        *out = static_cast<wchar_t>(value);
        return true;
    }
}

// The bytes are combined by arithmetic, so the result does not depend on the machine's byte order.
// A single byte left at the end is consumed and counts as the end of the data.
bool EncodingParser::ReadUnit(unsigned* unit) {
    int low = fgetc(mFile);
    if (low == EOF)
        return false;
    int high = fgetc(mFile);
    if (high == EOF)
        return false;
    *unit = static_cast<unsigned>(low) | (static_cast<unsigned>(high) << 8);
    return true;
}

bool EncodingParser::DecodeUTF16Unit(unsigned unit, bool swap, wchar_t* out, bool* error) {
    if (swap)
        unit = SwapUnit(unit);
    if (unit < 0xD800 || unit > 0xDBFF) {
        *out = static_cast<wchar_t>(unit);
        return true;
    }
    // For the pair D83D DE00 the ten low bits of each are 0x3D and 0x200, and 0x10000 + 0xF400 +
    // 0x200 gives 0x1F600. The result needs a wchar_t wider than 16 bits.
    unsigned low = 0;
    if (!ReadUnit(&low)) {
        *error = true; // a high surrogate needs its partner
        return false;
    }
    if (swap)
        low = SwapUnit(low);
    if (low < 0xDC00 || low > 0xDFFF) {
        *error = true;
        return false;
    }
    *out = static_cast<wchar_t>(0x10000 + ((unit & 0x3FF) << 10) + (low & 0x3FF));
    return true;
}

bool EncodingParser::GetUTF16Char(wchar_t* out, bool* error) {
    unsigned unit = 0;
    if (!ReadUnit(&unit))
        return false;
    if (mAtFirstChar) {
        mAtFirstChar = false;
        // Units are read low byte first, so the bytes FF FE arrive as 0xFEFF and need no swap,
        // while FE FF arrive as 0xFFFE and do. A file holding only the mark ends here without an
        // error.
        if (unit == 0xFEFF || unit == 0xFFFE) {
            mSwapBytes = unit == 0xFFFE;
            if (!ReadUnit(&unit))
                return false;
        }
    }
    return DecodeUTF16Unit(unit, mSwapBytes, out, error);
}

// The byte order is fixed, so no mark is looked for here or in the big-endian form; a leading one
// is delivered as the character 0xFEFF.
bool EncodingParser::GetUTF16LEChar(wchar_t* out, bool* error) {
    unsigned unit = 0;
    return ReadUnit(&unit) && DecodeUTF16Unit(unit, false, out, error);
}

bool EncodingParser::GetUTF16BEChar(wchar_t* out, bool* error) {
    unsigned unit = 0;
    return ReadUnit(&unit) && DecodeUTF16Unit(unit, true, out, error);
}

} // namespace Nuzo
