/*
 * Computes SHA-256 step by step over a context the caller holds. sha256_begin loads the starting
 * hash words, sha256_hash fills the 64-byte block and runs sha256_compile whenever it is full, and
 * sha256_end pads what is left and writes out the hash words. The byte count also gives the write
 * position in the block, so a context must go through begin first, and again after end before it
 * is reused.
 */
#include "Crypt/Sha256.h"

#include <cstring>

namespace {

const uint32_t k256[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

const uint32_t i256[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// n must stay within 1 to 31: a shift by 0 would make the other shift 32, which is undefined for a
// 32-bit value.
inline uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The block buffer holds big-endian words; bytes are placed into it one at a
// time so the code is the same on any byte order.
inline void PutByte(sha256_ctx* ctx, size_t position, unsigned char byte) {
    // The first byte of a word goes to its top bits: position 5 is word 1, byte 1, so the shift is
    // 16. Only those eight bits are replaced.
    const int shift = 8 * (3 - static_cast<int>(position & 3));
    uint32_t& word = ctx->wbuf[position >> 2];
    word = (word & ~(0xffu << shift)) | (uint32_t{byte} << shift);
}

// The low count word is enough, because its wrap at 2^32 is a multiple of 64.
inline size_t BytesInBlock(const sha256_ctx* ctx) { return ctx->count[0] & (SHA256_BLOCK_SIZE - 1); }

void AddToCount(sha256_ctx* ctx, uint32_t bytes) {
    ctx->count[0] += bytes;
    // An unsigned sum smaller than what was added has wrapped, so one is carried into the high
    // word.
    if (ctx->count[0] < bytes) ++ctx->count[1];
}

} // namespace

extern "C" {

void sha256_compile(sha256_ctx* ctx) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) w[i] = ctx->wbuf[i];
    // Expands the 16 block words to 64; additions wrap modulo 2^32, as the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = ctx->hash[0], b = ctx->hash[1], c = ctx->hash[2], d = ctx->hash[3];
    uint32_t e = ctx->hash[4], f = ctx->hash[5], g = ctx->hash[6], h = ctx->hash[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + k256[i] + w[i];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    ctx->hash[0] += a;
    ctx->hash[1] += b;
    ctx->hash[2] += c;
    ctx->hash[3] += d;
    ctx->hash[4] += e;
    ctx->hash[5] += f;
    ctx->hash[6] += g;
    ctx->hash[7] += h;
}

void sha256_begin(sha256_ctx* ctx) {
    std::memset(ctx, 0, sizeof(*ctx));
    std::memcpy(ctx->hash, i256, sizeof(i256));
}

void sha256_hash(const unsigned char* data, unsigned long length, sha256_ctx* ctx) {
    for (unsigned long i = 0; i < length; ++i) {
        // The position must be read before the count moves on, since it is derived from the count.
        const size_t position = BytesInBlock(ctx);
        PutByte(ctx, position, data[i]);
        AddToCount(ctx, 1);
        if (position + 1 == SHA256_BLOCK_SIZE) sha256_compile(ctx);
    }
}

void sha256_end(unsigned char digest[], sha256_ctx* ctx) {
    // Length in bits of the message alone; the padding below goes through PutByte, which leaves
    // the count unchanged.
    const uint64_t bitLength = ((uint64_t{ctx->count[1]} << 32) | ctx->count[0]) << 3;
    size_t position = BytesInBlock(ctx);
    // A 3-byte message gets the marker at 3, zeros from 4 to 55 and the length 24 in the last
    // word. With 56 bytes the marker leaves position at 57, so a second block is needed.
    PutByte(ctx, position++, 0x80);
    // The 8-byte length must fit after the marker; otherwise it goes into a
    // block of its own.
    if (position > SHA256_BLOCK_SIZE - 8) {
        while (position < SHA256_BLOCK_SIZE) PutByte(ctx, position++, 0);
        sha256_compile(ctx);
        position = 0;
    }
    while (position < SHA256_BLOCK_SIZE - 8) PutByte(ctx, position++, 0);
    ctx->wbuf[14] = static_cast<uint32_t>(bitLength >> 32);
    ctx->wbuf[15] = static_cast<uint32_t>(bitLength);
    sha256_compile(ctx);
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = static_cast<unsigned char>(ctx->hash[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(ctx->hash[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(ctx->hash[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(ctx->hash[i]);
    }
}

} // extern "C"
