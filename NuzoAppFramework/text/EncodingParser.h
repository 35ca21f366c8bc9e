#pragma once
// The character reader under every text reader (XML, descriptor files). It
// hands out one Unicode code point at a time, either from a file decoded in
// one of five encodings or from a string held in memory, and keeps a put-back
// stack so readers can look ahead. A file's encoding comes from its
// byte-order mark when it is opened; without one, each byte is one character.

#include "Common/RegularFile.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Nuzo {

class EncodingParser {
public:
    enum EncodingType {
        ENCODING_ASCII = 0,
        ENCODING_UTF_8 = 1,
        ENCODING_UTF_16 = 2,
        ENCODING_UTF_16_LE = 3,
        ENCODING_UTF_16_BE = 4,
    };

    enum GetCharResult {
        GETCHAR_SUCCESS = 0,
        GETCHAR_INVALID_CHAR = 1,
        GETCHAR_END_OF_DATA = 2,
        GETCHAR_FAILURE = 3,
    };

    EncodingParser();
    virtual ~EncodingParser();
    EncodingParser(const EncodingParser&) = delete;
    EncodingParser& operator=(const EncodingParser&) = delete;

    // Forces a decoder for the next file; byte-order marks are then not sniffed.
    virtual void SetEncodingType(EncodingType encoding);
    // Opens a regular file for reading and picks its decoder from its first
    // bytes. A file over the size limit is refused unread, as one that cannot
    // be opened, and logged as too large.
    virtual bool OpenFile(const std::string& fileName);
    // Why the last OpenFile failed (missing, too large, unreadable ...);
    // kOk after one that opened.
    NuzoCommon::FileReadStatus OpenStatus() const { return mOpenStatus; }
    // The most bytes a file opened from now on may hold (the limit of its
    // kind, Common/RegularFile.h); a plain text file's limit by default.
    void SetMaxFileBytes(uint64_t maxBytes) { mMaxFileBytes = maxBytes; }
    virtual bool CloseFile();
    // False while characters are put back; true without a file, or once a
    // read has run into the file's end (or failed).
    virtual bool EndOfFile();
    // Replaces the put-back stack by the string, read first to last before
    // whatever remains of an open file.
    virtual void SetStringSource(const std::wstring& source);
    // Widens byte by byte and passes the result to the virtual wide form.
    void SetStringSource(const std::string& source);
    virtual GetCharResult GetChar(wchar_t* out);
    // The character becomes the next one read.
    virtual bool PutChar(wchar_t c);
    // The string's characters become the next ones read, first to last.
    virtual bool PutString(const std::wstring& text);

    // Decoders. True when a character was delivered; false with *error set
    // for invalid bytes, false with *error clear at the end of the data.
    bool GetAsciiChar(wchar_t* out, bool* error);
    bool GetUTF8Char(wchar_t* out, bool* error);
    bool GetUTF16Char(wchar_t* out, bool* error);
    bool GetUTF16LEChar(wchar_t* out, bool* error);
    bool GetUTF16BEChar(wchar_t* out, bool* error);

protected:
    using Decoder = bool (EncodingParser::*)(wchar_t*, bool*);

    FILE* mFile = nullptr;
    std::vector<wchar_t> mPutBack;
    Decoder mDecoder = &EncodingParser::GetUTF8Char;
    bool mEncodingForced = false;
    bool mAtFirstChar = false;
    bool mSwapBytes = false;
    uint64_t mMaxFileBytes;
    NuzoCommon::FileReadStatus mOpenStatus = NuzoCommon::FileReadStatus::kOk;

private:
    void ChooseDecoderFromByteOrderMark();
    // Reads a 16-bit unit, low byte first; false when fewer than two bytes are left.
    bool ReadUnit(unsigned* unit);
    // The UTF-16 body shared by all three UTF-16 decoders.
    bool DecodeUTF16Unit(unsigned unit, bool swap, wchar_t* out, bool* error);
};

} // namespace Nuzo
