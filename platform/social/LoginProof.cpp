/*
 * Draws the state and the verifier character by character from the standard random device, and
 * derives the challenge by hashing the verifier and rewriting the digest's Base64 for URLs.
 */
#include "platform/social/LoginProof.h"

#include "Crypt/Sha256.h"
#include "platform/net/NetText.h"

#include <random>

namespace Nuzo {

namespace {

std::string RandomText(const std::string& alphabet, size_t length) {
    std::random_device source;
    // Both bounds are inclusive, hence the minus one; an empty alphabet would wrap it to a huge
    // index.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (size_t i = 0; i < length; ++i) text += alphabet[pick(source)];
    return text;
}

} // namespace

std::string NewLoginState() { return RandomText("0123456789abcdef", 32); }

std::string NewCodeVerifier() {
    // PKCE accepts verifiers of 43 to 128 characters.
    return RandomText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~", 64);
}

std::string CodeChallenge(const std::string& verifier) {
    sha256_ctx context;
    unsigned char digest[SHA256_DIGEST_SIZE];
    sha256_begin(&context);
    sha256_hash(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), &context);
    sha256_end(digest, &context);
    // The 32 digest bytes give 44 Base64 characters, the last a padding '=', so 43 remain.
    std::string challenge = Base64Encode(std::string(reinterpret_cast<const char*>(digest), sizeof(digest)));
    while (!challenge.empty() && challenge.back() == '=') challenge.pop_back();
    for (char& c : challenge) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return challenge;
}

} // namespace Nuzo
