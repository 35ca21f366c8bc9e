/*
 * Hashes a file piece by piece and compares the result with an expected digest.
 */
#include "DiffArcLib/FileDigest.h"

#include "Crypt/Sha256.h"
#include "DiffArcLib/EntryPaths.h"

namespace DiffArchive {

std::optional<Digest> DigestOfFile(const std::string& path) {
    FILE* file = OpenForReadingNoFollow(path);
    if (file == nullptr) return std::nullopt;
    sha256_ctx ctx;
    sha256_begin(&ctx);
    unsigned char piece[2048];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof(piece), file)) > 0) sha256_hash(piece, got, &ctx);
    // fread returns 0 both at the end and on an error; without this test, made while the stream is
    // still open, a partly read file would get a digest.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    Digest digest;
    sha256_end(digest.data(), &ctx);
    return digest;
}

bool FileMatchesDigest(const std::string& path, const Digest& expected) {
    const std::optional<Digest> digest = DigestOfFile(path);
    return digest && *digest == expected;
}

} // namespace DiffArchive
