#pragma once
// SHA-256 (FIPS 180-2) with an incremental interface: begin, feed any number
// of pieces of any length, end. The digest does not depend on how the input
// is cut into pieces. The caller owns the context; nothing is shared, so
// separate contexts may be used on separate threads.

#include <cstddef>
#include <cstdint>

extern "C" {

constexpr size_t SHA256_DIGEST_SIZE = 32;
constexpr size_t SHA256_BLOCK_SIZE = 64;

struct sha256_ctx {
    uint32_t count[2];                        // bytes hashed so far, low word first
    uint32_t hash[8];                         // the running hash words
    uint32_t wbuf[SHA256_BLOCK_SIZE / 4];     // the block being gathered, big-endian words
};

// Starts a new digest.
void sha256_begin(sha256_ctx* ctx);
// Adds length bytes; complete blocks are compressed at once.
void sha256_hash(const unsigned char* data, unsigned long length, sha256_ctx* ctx);
// Pads, compresses the last block or blocks and writes the 32-byte digest.
void sha256_end(unsigned char digest[], sha256_ctx* ctx);
// Compresses the block held in wbuf into the hash words.
void sha256_compile(sha256_ctx* ctx);

} // extern "C"
