/*
 * Checks the encoders, decoders and the MD5 digest that web requests rely on, each against fixed
 * strings, with the decoders returning nullopt for malformed input.
 */
#include "NetText/NetText.h"

#include <gtest/gtest.h>

using namespace Nuzo;

// A space becomes %20, not a plus, and the two UTF-8 bytes of one accented letter are escaped
// separately.
TEST(NetTextTest, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("a&b=c+d \xC3\xA9"), "a%26b%3Dc%2Bd%20%C3%A9");
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode("/?#%"), "%2F%3F%23%25");
    EXPECT_EQ(FormEncode({{"k y", "v&w"}, {"t", "a=b"}}), "k%20y=v%26w&t=a%3Db");
}

// A bare plus decodes to a space, so a real plus has to travel as %2B.
TEST(NetTextTest, PercentDecodingUndoesEncodingAndRejectsBrokenEscapes) {
    EXPECT_EQ(PercentDecode("a%26b%3Dc%2Bd%20%C3%A9"), std::optional<std::string>("a&b=c+d \xC3\xA9"));
    EXPECT_EQ(PercentDecode("a+b"), std::optional<std::string>("a b"));
    EXPECT_EQ(PercentDecode("%4"), std::nullopt);
    EXPECT_EQ(PercentDecode("%zz"), std::nullopt);
}

TEST(NetTextTest, Md5MatchesReferenceVectors) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(NetTextTest, Base64MatchesReferenceVectorsBothWays) {
    // The explicit length 3 keeps the leading zero byte, which would otherwise end the literal.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), std::optional<std::string>(plain));
    }
    // In turn: a length that is no multiple of four, a single digit carrying only 6 bits, a
    // character outside the alphabet, and data after the padding.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg=="}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Base64Decode(bad), std::nullopt);
    }
}
