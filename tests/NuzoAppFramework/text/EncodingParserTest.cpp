/*
 * Checks how EncodingParser turns bytes into characters, mostly through a table that pairs a
 * file's bytes with the GetChar outcomes they must give. The table's test writes a row to a
 * temporary folder, opens it with a sniffed or a forced encoding, and calls GetChar once per
 * listed outcome. The tests after it hold that characters waiting in memory are read before the
 * open file, and settle when the data counts as ended, also after a failed open, a close or a
 * reopening. The last test opens files just at and over a size limit through three kinds of
 * reader.
 */
#include "NuzoAppFramework/text/EncodingParser.h"

#include "Common/RegularFile.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "tests/NuzoAppFramework/text/RecordingDescParser.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Nuzo::EncodingParser;

// One GetChar outcome: the result, and the character for a success.
struct Read {
    EncodingParser::GetCharResult result;
    wchar_t c;
    bool operator==(const Read& other) const {
        // The character counts only on success, so a row can write kInvalid or kEnd with a 0
        // whatever GetChar left in its output.
        return result == other.result && (result != EncodingParser::GETCHAR_SUCCESS || c == other.c);
    }
};

std::ostream& operator<<(std::ostream& out, const Read& read) {
    // Indexed by the numeric value of the result, so the order must follow GetCharResult: success,
    // invalid, end, failure.
    static const char* kNames[] = {"char", "invalid", "end", "failure"};
    out << kNames[read.result];
    // The base of a stream is sticky, so std::dec is put back after the code point. Char(0x20AC)
    // prints as "char U+20ac".
    if (read.result == EncodingParser::GETCHAR_SUCCESS)
        out << " U+" << std::hex << static_cast<unsigned>(read.c) << std::dec;
    return out;
}

// Rows pass values up to 0x200000, which need a wchar_t wider than 16 bits to arrive whole.
Read Char(wchar_t c) { return {EncodingParser::GETCHAR_SUCCESS, c}; }
const Read kInvalid{EncodingParser::GETCHAR_INVALID_CHAR, 0};
const Read kEnd{EncodingParser::GETCHAR_END_OF_DATA, 0};

// Marks a row for which SetEncodingType is not called, so the parser picks the decoder from the
// file's first bytes.
constexpr int kSniff = -1;

struct ByteCase {
    const char* name;
    // A row with a zero byte gives its length, since a plain literal would end at the first zero:
    // "\xFE\xFF\x00\x41" without the 4 would keep only the two mark bytes.
    std::string bytes;
    int encoding; // kSniff, or a forced EncodingType
    // Its size is also the number of GetChar calls. A row that stops at kInvalid says nothing
    // about what the bytes after it would give.
    std::vector<Read> reads;
};

// GoogleTest uses this to show a failing row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const ByteCase& row) { return out << row.name; }

// Must be defined above the table, whose rows join it to other strings while the globals are being
// initialised in order.
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// A two-byte form such as C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. A surrogate pair D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A broken sequence uses up the unit that broke it:
// after C3 the 'A' is lost and reading goes on at 'B'. Literals like "\x80" "A" are split because
// a hex escape would otherwise take the A as another digit.
const ByteCase kByteCases[] = {
    // Choosing the decoder from the byte-order mark.
    {"EmptyFile", "", kSniff, {kEnd}},
    {"OneByteIsAscii", "\xE9", kSniff, {Char(0xE9), kEnd}},
    {"Utf8WithoutMarkReadByteByByte", "\xC3\xA9", kSniff, {Char(0xC3), Char(0xA9), kEnd}},
    {"Utf8MarkOnly", kUtf8Mark, kSniff, {kEnd}},
    {"Utf16LeMarkOnly", "\xFF\xFE", kSniff, {kEnd}},
    {"Utf16BeMarkOnly", "\xFE\xFF", kSniff, {kEnd}},
    {"Utf8MarkThenA", kUtf8Mark + "A", kSniff, {Char('A'), kEnd}},
    {"Utf16BeMarkThenA", std::string("\xFE\xFF\x00\x41", 4), kSniff, {Char('A'), kEnd}},
    {"Utf16LeMarkThenA", std::string("\xFF\xFE\x41\x00", 4), kSniff, {Char('A'), kEnd}},
    {"TwoBytesOfUtf8MarkAreAscii", "\xEF\xBB", kSniff, {Char(0xEF), Char(0xBB), kEnd}},

    // UTF-8 forms.
    {"Utf8TwoByte", kUtf8Mark + "\xC3\xA9", kSniff, {Char(0xE9), kEnd}},
    {"Utf8ThreeByte", kUtf8Mark + "\xE2\x82\xAC", kSniff, {Char(0x20AC), kEnd}},
    {"Utf8FourByte", kUtf8Mark + "\xF0\x9F\x98\x80", kSniff, {Char(0x1F600), kEnd}},
    {"Utf8AboveUnicodeDelivered", kUtf8Mark + "\xF4\x90\x80\x80", kSniff, {Char(0x110000), kEnd}},
    {"Utf8FiveByte", kUtf8Mark + "\xF8\x88\x80\x80\x80", kSniff, {Char(0x200000), kEnd}},
    {"Utf8OverlongTwoByte", kUtf8Mark + "\xC0\x80", kSniff, {kInvalid}},
    {"Utf8OverlongC1", kUtf8Mark + "\xC1\xBF", kSniff, {kInvalid}},
    {"Utf8OverlongThreeByte", kUtf8Mark + "\xE0\x80\x80", kSniff, {kInvalid}},
    {"Utf8OverlongFourByte", kUtf8Mark + "\xF0\x8F\xBF\xBF", kSniff, {kInvalid}},
    {"Utf8OverlongFiveByte", kUtf8Mark + "\xF8\x87\xBF\xBF\xBF", kSniff, {kInvalid}},
    {"Utf8SmallestThreeByteIsFine", kUtf8Mark + "\xE0\xA0\x80", kSniff, {Char(0x800), kEnd}},
    {"Utf8Surrogate", kUtf8Mark + "\xED\xA0\x80", kSniff, {kInvalid}},
    {"Utf8NonCharacterFFFE", kUtf8Mark + "\xEF\xBF\xBE", kSniff, {kInvalid}},
    {"Utf8NonCharacterFFFF", kUtf8Mark + "\xEF\xBF\xBF", kSniff, {kInvalid}},
    {"Utf8LeadFC", kUtf8Mark + "\xFC\x80", kSniff, {kInvalid}},
    {"Utf8StrayContinuationThenGoesOn", kUtf8Mark + "\x80" "A", kSniff, {kInvalid, Char('A'), kEnd}},
    {"Utf8BadContinuationIsConsumed", kUtf8Mark + "\xC3" "AB", kSniff, {kInvalid, Char('B'), kEnd}},
    {"Utf8TruncatedAtEnd", kUtf8Mark + "\xE2\x82", kSniff, {kInvalid, kEnd}},
    {"Utf8SecondMarkDelivered", kUtf8Mark + kUtf8Mark + "A", kSniff, {Char(0xFEFF), Char('A'), kEnd}},

    // UTF-16 surrogates in both byte orders.
    {"Utf16LeSurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), kSniff, {Char(0x1F600), kEnd}},
    {"Utf16BeSurrogatePair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), kSniff, {Char(0x1F600), kEnd}},
    {"Utf16HighSurrogateLastIsInvalid", std::string("\xFF\xFE\x3D\xD8", 4), kSniff, {kInvalid, kEnd}},
    {"Utf16HighSurrogateWithoutLow", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6), kSniff, {kInvalid, kEnd}},
    {"Utf16LoneLowSurrogateDelivered", std::string("\xFF\xFE\x00\xDC", 4), kSniff, {Char(0xDC00), kEnd}},
    {"Utf16OddTrailingByteIsEnd", std::string("\xFF\xFE\x41\x00\x42", 5), kSniff, {Char('A'), kEnd}},
    {"Utf16SecondMarkDelivered", "\xFF\xFE\xFF\xFE", kSniff, {Char(0xFEFF), kEnd}},
    {"Utf16BeText", std::string("\xFE\xFF\x00\x41\x00\xE9", 6), kSniff, {Char('A'), Char(0xE9), kEnd}},

    // Forced encodings skip the byte-order mark test.
    {"ForcedLeDeliversMark", std::string("\xFF\xFE\x41\x00", 4), EncodingParser::ENCODING_UTF_16_LE,
     {Char(0xFEFF), Char('A'), kEnd}},
    {"ForcedBeDeliversMark", std::string("\xFE\xFF\x00\x41", 4), EncodingParser::ENCODING_UTF_16_BE,
     {Char(0xFEFF), Char('A'), kEnd}},
    {"ForcedBeSurrogatePair", std::string("\xD8\x3D\xDE\x00", 4), EncodingParser::ENCODING_UTF_16_BE,
     {Char(0x1F600), kEnd}},
    {"ForcedUtf16WithoutMarkIsLittleEndian", std::string("\x41\x00", 2), EncodingParser::ENCODING_UTF_16,
     {Char('A'), kEnd}},
    {"ForcedUtf8WithoutMark", "\xC3\xA9", EncodingParser::ENCODING_UTF_8, {Char(0xE9), kEnd}},
    {"ForcedUtf8DropsFirstMarkWhereverItStands", "A" + kUtf8Mark + kUtf8Mark, EncodingParser::ENCODING_UTF_8,
     {Char('A'), Char(0xFEFF), kEnd}},
    {"ForcedAsciiDeliversMarkBytes", kUtf8Mark, EncodingParser::ENCODING_ASCII,
     {Char(0xEF), Char(0xBB), Char(0xBF), kEnd}},
    {"UnknownEncodingChangesNothing", kUtf8Mark + "\xC3\xA9", 7, {Char(0xE9), kEnd}},
};

class EncodingParserBytesTest : public testing::TestWithParam<ByteCase> {};

TEST_P(EncodingParserBytesTest, ReadsExpectedCharacters) {
    const ByteCase& row = GetParam();
    ZrTest::TempDir dir;
    dir.WriteFile("input.txt", row.bytes);

    EncodingParser parser;
    // The encoding is set before the file is opened. The row with 7 shows that a value outside the
    // known encodings leaves the sniffing in place: the mark is dropped and C3 A9 is read as one
    // character.
    if (row.encoding != kSniff)
        parser.SetEncodingType(static_cast<EncodingParser::EncodingType>(row.encoding));
    // Stops the row here, because a parser with no open file answers with end of data and would
    // only add a confusing second failure.
    ASSERT_TRUE(parser.OpenFile(dir / "input.txt"));

    std::vector<Read> reads;
    // Counts calls instead of stopping at the first result that is not a success, as reading can
    // go on after an invalid character.
    for (size_t i = 0; i < row.reads.size(); ++i) {
        // Starts from a result no row expects, so that only what GetChar reports can match.
        Read read{EncodingParser::GETCHAR_FAILURE, 0};
        read.result = parser.GetChar(&read.c);
        reads.push_back(read);
    }
    EXPECT_EQ(reads, row.reads);
}

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(ByteTable, EncodingParserBytesTest, testing::ValuesIn(kByteCases),
                         [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

// Reads every character that is waiting, up to the end of the data.
std::wstring ReadAll(EncodingParser& parser) {
    std::wstring text;
    wchar_t c = 0;
    // An invalid character stops the loop just as the end of the data does, and the result is not
    // passed on. Tests that must tell the two apart call GetChar themselves.
    while (parser.GetChar(&c) == EncodingParser::GETCHAR_SUCCESS)
        text.push_back(c);
    return text;
}

TEST(EncodingParserPutBackTest, PutCharIsLastInFirstOut) {
    EncodingParser parser;
    parser.PutChar(L'a');
    parser.PutChar(L'b');
    EXPECT_EQ(ReadAll(parser), L"ba");
}

// The string goes in front of the waiting 'z' as a block but keeps its own order, unlike two
// PutChar calls, which would come back reversed.
TEST(EncodingParserPutBackTest, PutStringReadsInOrderBeforeEarlierPutBack) {
    EncodingParser parser;
    parser.PutChar(L'z');
    parser.PutString(L"xy");
    EXPECT_EQ(ReadAll(parser), L"xyz");
}

TEST(EncodingParserPutBackTest, SetStringSourceDiscardsPutBack) {
    EncodingParser parser;
    parser.PutChar(L'z');
    parser.SetStringSource(std::wstring(L"xy"));
    EXPECT_EQ(ReadAll(parser), L"xy");
}

// Byte 0xE9 must become character 0xE9. Where char is signed, widening it directly would give a
// negative number instead.
TEST(EncodingParserPutBackTest, NarrowStringSourceWidensEveryByte) {
    EncodingParser parser;
    parser.SetStringSource(std::string("a\xE9"));
    EXPECT_EQ(ReadAll(parser), std::wstring({L'a', static_cast<wchar_t>(0xE9)}));
}

// A failed call must not use up the waiting character, so 'a' can still be read afterwards.
TEST(EncodingParserPutBackTest, NullOutputFailsEvenWithWaitingCharacters) {
    EncodingParser parser;
    parser.PutChar(L'a');
    EXPECT_EQ(parser.GetChar(nullptr), EncodingParser::GETCHAR_FAILURE);
    EXPECT_EQ(ReadAll(parser), L"a");
}

TEST(EncodingParserPutBackTest, PutBackAndStringAreReadBeforeTheFile) {
    ZrTest::TempDir dir;
    dir.WriteFile("input.txt", "CD");
    EncodingParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "input.txt"));
    // Has to come before PutChar, since setting a string source discards what was put back and 'A'
    // would be lost. The open file is left alone and is read once the string runs out.
    parser.SetStringSource(std::wstring(L"B"));
    parser.PutChar(L'A');
    EXPECT_EQ(ReadAll(parser), L"ABCD");
}

// Having no source at all counts as the end of the data, not as a failure.
TEST(EncodingParserEndOfFileTest, NewObjectIsAtEnd) {
    EncodingParser parser;
    EXPECT_TRUE(parser.EndOfFile());
    wchar_t c = 0;
    EXPECT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_END_OF_DATA);
}

// Text in memory is at its end as soon as its last character is taken, with no further read
// needed.
TEST(EncodingParserEndOfFileTest, StringSourceIsNotAtEndUntilRead) {
    EncodingParser parser;
    parser.SetStringSource(std::wstring(L"a"));
    EXPECT_FALSE(parser.EndOfFile());
    wchar_t c = 0;
    ASSERT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_SUCCESS);
    EXPECT_TRUE(parser.EndOfFile());
}

TEST(EncodingParserEndOfFileTest, FileEndIsSeenOnlyAfterReadingIntoIt) {
    ZrTest::TempDir dir;
    dir.WriteFile("input.txt", "a");
    EncodingParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "input.txt"));
    wchar_t c = 0;
    ASSERT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_SUCCESS);
    // All bytes are consumed here, yet the end is not known until a read runs into it. A loop that
    // tests only EndOfFile therefore makes one more GetChar call, which gives no character.
    EXPECT_FALSE(parser.EndOfFile());
    EXPECT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_END_OF_DATA);
    EXPECT_TRUE(parser.EndOfFile());
}

TEST(EncodingParserFileTest, MissingFileOrFolderDoesNotOpen) {
    ZrTest::TempDir dir;
    EncodingParser parser;
    EXPECT_FALSE(parser.OpenFile(dir / "missing.txt"));
    EXPECT_FALSE(parser.OpenFile(dir.Path()));
    // Neither failed attempt leaves a file behind, so there is nothing to close and reading gives
    // end of data.
    EXPECT_TRUE(parser.EndOfFile());
    EXPECT_FALSE(parser.CloseFile());
    wchar_t c = 0;
    EXPECT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_END_OF_DATA);
}

TEST(EncodingParserFileTest, CloseFileEndsTheSource) {
    ZrTest::TempDir dir;
    dir.WriteFile("input.txt", "abc");
    EncodingParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "input.txt"));
    EXPECT_TRUE(parser.CloseFile());
    // The second close has nothing left to close, which it reports as false.
    EXPECT_FALSE(parser.CloseFile());
    EXPECT_TRUE(parser.EndOfFile());
}

TEST(EncodingParserFileTest, ReopeningReadsTheNewFileFromItsStart) {
    ZrTest::TempDir dir;
    dir.WriteFile("first.txt", "first");
    dir.WriteFile("second.txt", std::string("\xFF\xFE\x32\x00", 4));
    EncodingParser parser;
    ASSERT_TRUE(parser.OpenFile(dir / "first.txt"));
    wchar_t c = 0;
    ASSERT_EQ(parser.GetChar(&c), EncodingParser::GETCHAR_SUCCESS);
    // No CloseFile is needed in between. Both the position and the decoder start afresh: the first
    // file was read byte by byte, the second is UTF-16 by its mark.
    ASSERT_TRUE(parser.OpenFile(dir / "second.txt"));
    EXPECT_EQ(ReadAll(parser), L"2");
}

} // namespace

namespace {

// Each reader holds a file to its kind's limit from its size alone: the
// plain text reader, the XML reader given a smaller limit, the descriptor
// reader. A file over it opens as a missing one would, nothing of it is
// read, and one line says how large it is.
TEST(EncodingParserFileTest, AFileOverItsKindsLimitIsRefusedUnreadWithOneLine) {
    struct Case {
        const char* what;
        // Builds a fresh reader for the case with its limit already set, handed over as the common
        // base type.
        std::function<std::unique_ptr<EncodingParser>()> make;
        // Inclusive: a file of exactly this size still opens, and one byte more is refused.
        uint64_t limit;
    };
    const Case cases[] = {
        {"a text file", [] { return std::make_unique<EncodingParser>(); }, NuzoCommon::kMaxTextFileBytes},
        {"an XML file given 64 bytes",
         [] {
             auto parser = std::make_unique<Nuzo::XMLParser>();
             parser->SetMaxFileBytes(64);
             return parser;
         },
         64},
        {"a font descriptor", [] { return std::make_unique<ZrTest::RecordingDescParser>(); },
         NuzoCommon::kMaxFontDescriptorFileBytes},
    };
    std::vector<std::string> said;
    // The log is set for the whole program and holds said by reference, so it must be taken off
    // again before said goes out of scope.
    NuzoCommon::SetOversizeLog([&](const std::string& line) { said.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        ZrTest::MakeSparseFile(dir / "at", static_cast<long long>(c.limit));
        ZrTest::MakeSparseFile(dir / "over", static_cast<long long>(c.limit) + 1);
        // 8 << 30 is 8589934592, or 2 to the power of 33. A size cut down to 32 bits would become
        // 0 and slip under the limit.
        ZrTest::MakeSparseFile(dir / "huge", 8LL << 30);
        const std::unique_ptr<EncodingParser> parser = c.make();
        EXPECT_TRUE(parser->OpenFile(dir / "at"));
        // Drops anything logged so far, so that the lines compared below come from the two refused
        // files only. The counter, too, is created after "at" was opened.
        said.clear();
        const ZrTest::ReadCounter reads;
        EXPECT_FALSE(parser->OpenFile(dir / "over"));
        EXPECT_FALSE(parser->OpenFile(dir / "huge"));
        // The bound is 1 MiB rather than zero, which is still far below the size of "huge".
        EXPECT_LT(reads.BytesRead(), 1 << 20) << "nothing of them was read";
        // With the limit of 64 the first line ends in ": too large: 65 bytes, at most 64". The
        // lines stand in the order of the two OpenFile calls.
        EXPECT_EQ(said, (std::vector<std::string>{dir / "over" + ": too large: " + std::to_string(c.limit + 1) +
                                                      " bytes, at most " + std::to_string(c.limit),
                                                  dir / "huge" + ": too large: 8589934592 bytes, at most " +
                                                      std::to_string(c.limit)}));
    }
    NuzoCommon::SetOversizeLog(nullptr);
}

} // namespace
