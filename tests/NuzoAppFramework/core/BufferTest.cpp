/*
 * Pins down the byte layout that Buffer writes and how its reads behave when data is short,
 * malformed or replaced. Write rows compare the stored bytes with a literal list; read tests start
 * from given bytes and check the value and often the read position, which counts bits. Integers
 * are stored low byte first, and strings carry a two-byte count in front.
 */
#include "NuzoAppFramework/core/Buffer.h"

#include <gtest/gtest.h>
#include <vector>

using Nuzo::Buffer;

namespace {
std::vector<uint8_t> Bytes(const Buffer& b) {
    return std::vector<uint8_t>(b.GetDataPtr(), b.GetDataPtr() + b.GetDataLen());
}
// The vector is gone once this returns, so later reads rely on the buffer holding its own copy of
// the bytes.
Buffer FromBytes(std::vector<uint8_t> bytes) {
    Buffer b;
    b.SetData(bytes.data(), static_cast<int32_t>(bytes.size()));
    return b;
}
} // namespace

TEST(Buffer, NewBufferIsEmptyAndReadsZero) {
    Buffer b;
    EXPECT_EQ(b.GetDataPtr(), nullptr);
    EXPECT_EQ(b.GetDataLen(), 0);
    EXPECT_EQ(b.ReadLong(), 0);
    EXPECT_EQ(b.GetReadBitPos(), 0);
    EXPECT_FALSE(b.ReadBoolean());
}

TEST(Buffer, WriteLayouts) {
    struct Row {
        const char* name;
        void (*write)(Buffer&);
        std::vector<uint8_t> expected;
    };
    // The UTF-8 count is in characters, not bytes: the first such row stores 2 before six bytes.
    // It needs a wchar_t wide enough to hold U+1F600 in one element.
    const Row rows[] = {
        {"short -2", [](Buffer& b) { b.WriteShort(-2); }, {0xFE, 0xFF}},
        {"long 258", [](Buffer& b) { b.WriteLong(258); }, {0x02, 0x01, 0x00, 0x00}},
        {"long -1", [](Buffer& b) { b.WriteLong(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"booleans", [](Buffer& b) { b.WriteBoolean(true); b.WriteBoolean(false); }, {0x01, 0x00}},
        {"empty narrow string", [](Buffer& b) { b.WriteString(""); }, {0x00, 0x00}},
        {"narrow string", [](Buffer& b) { b.WriteString("ab"); }, {0x02, 0x00, 'a', 'b'}},
        {"utf8 string", [](Buffer& b) { b.WriteUTF8String(L"\u00E9\U0001F600"); },
         {0x02, 0x00, 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}},
        {"utf8 three-byte and surrogate", [](Buffer& b) { b.WriteUTF8String(std::wstring{L'\u20AC', wchar_t(0xD800)}); },
         {0x02, 0x00, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0x80}},
        {"utf8 beyond unicode is left out", [](Buffer& b) { b.WriteUTF8String(std::wstring{L'A', wchar_t(0x110000)}); },
         {0x01, 0x00, 'A'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Buffer b;
        row.write(b);
        EXPECT_EQ(Bytes(b), row.expected);
    }
}

TEST(Buffer, ReadsOfStoredBytes) {
    EXPECT_EQ(FromBytes({0xFF, 0xFF}).ReadShort(), -1);
    EXPECT_EQ(FromBytes({0x02, 0x01, 0x00, 0x00}).ReadLong(), 258);

    Buffer twoBytesLeft = FromBytes({0x34, 0x12});
    // Missing high bytes count as zero, and the position moves by the 16 bits present, not 32.
    EXPECT_EQ(twoBytesLeft.ReadLong(), 0x1234);
    EXPECT_EQ(twoBytesLeft.GetReadBitPos(), 16);

    Buffer emptyString = FromBytes({0x00, 0x00, 0x41});
    EXPECT_EQ(emptyString.ReadString(), "");
    EXPECT_EQ(emptyString.GetReadBitPos(), 16);

    Buffer shortString = FromBytes({0x05, 0x00, 'a', 'b', 'c'});
    // The count of 5 is kept and the two missing characters come back as NULs; the explicit length
    // stops the expected string from ending at the first one.
    EXPECT_EQ(shortString.ReadString(), std::string("abc\0\0", 5));

    Buffer negativeLength = FromBytes({0xFF, 0xFF, 'a'});
    EXPECT_EQ(negativeLength.ReadString(), "");
}

TEST(Buffer, Utf8RoundTripAndCutStrings) {
    Buffer b;
    std::wstring text = L"Zor\u00E9\U0001F600\u4E2D";
    b.WriteUTF8String(text);
    b.WriteLong(7);
    EXPECT_EQ(b.ReadUTF8String(), text);
    EXPECT_EQ(b.ReadLong(), 7);

    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        std::wstring expected;
        // The 16 count bits plus 8 for each byte decoded; a bad sequence is not consumed. In the
        // truncated row only 0x41 is read, giving 16 + 8 = 24.
        int32_t positionAfter; // bits
    };
    const Row rows[] = {
        {"overlong two-byte stops", {0x03, 0x00, 0x41, 0xC0, 0x80, 0x42}, L"A", 24},
        {"count beyond content", {0x05, 0x00, 0x41, 0x42}, L"AB", 32},
        {"truncated sequence", {0x02, 0x00, 0x41, 0xE2, 0x82}, L"A", 24},
        {"stray continuation", {0x02, 0x00, 0x80, 0x41}, L"", 16},
        {"surrogate stops", {0x01, 0x00, 0xED, 0xA0, 0x80}, L"", 16},
        {"overlong three-byte", {0x01, 0x00, 0xE0, 0x80, 0xAF}, L"", 16},
        {"zero count", {0x00, 0x00, 0x41}, L"", 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Buffer r = FromBytes(row.bytes);
        EXPECT_EQ(r.ReadUTF8String(), row.expected);
        EXPECT_EQ(r.GetReadBitPos(), row.positionAfter);
    }
}

TEST(Buffer, SetDataKeepsReadPositionAndClearResets) {
    Buffer b = FromBytes({1, 2, 3});
    b.ReadByte();
    uint8_t fresh[] = {9, 8, 7};
    // Only the content is replaced: the position stays at 8 bits, so the next read gives the
    // second byte.
    b.SetData(fresh, 3);
    EXPECT_EQ(b.ReadByte(), 8);
    b.Clear();
    b.SetData(fresh, 3);
    EXPECT_EQ(b.ReadByte(), 9);
}
