// SHA-256 against the standard's test messages, including the lengths where
// the closing length field needs a second final block, and the same digest
// however the input is cut into pieces.

#include "Crypt/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Hex(const unsigned char* digest) {
    std::string text;
    char pair[3];
    for (size_t i = 0; i < SHA256_DIGEST_SIZE; ++i) {
        std::snprintf(pair, sizeof(pair), "%02x", digest[i]);
        text += pair;
    }
    return text;
}

// Digest of the message fed in pieces of the given size (0: all at once).
std::string DigestInPieces(const std::string& message, size_t piece) {
    sha256_ctx ctx;
    sha256_begin(&ctx);
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
    if (piece == 0) piece = message.size() + 1;
    for (size_t at = 0; at < message.size(); at += piece)
        sha256_hash(bytes + at, static_cast<unsigned long>(std::min(piece, message.size() - at)), &ctx);
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_end(digest, &ctx);
    return Hex(digest);
}

struct Vector {
    std::string message;
    const char* digest;
};

TEST(Sha256Test, StandardMessagesGiveTheirDigests) {
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // 55 bytes: marker and length fit the last block; 56: they do not;
        // 64: a whole block, then a block of padding alone.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) EXPECT_EQ(DigestInPieces(v.message, 0), v.digest) << v.message.size() << " bytes";
}

TEST(Sha256Test, TheDigestDoesNotDependOnHowTheInputIsCut) {
    std::string message;
    for (int i = 0; i < 5000; ++i) message.push_back(static_cast<char>(i * 7 + (i >> 3)));
    const std::string whole = DigestInPieces(message, 0);
    for (size_t piece : {1, 3, 63, 64, 65, 2048}) EXPECT_EQ(DigestInPieces(message, piece), whole) << piece;
}

} // namespace
