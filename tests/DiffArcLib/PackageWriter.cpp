/*
 * Builds difference packages as byte strings. PackageBody appends each field to one string and
 * returns itself, so the order of the chained calls is the order of the bytes, and nothing checks
 * that counts or indices agree. MakePackageFor uses it to write the old cabinet, the new cabinet
 * and the instructions, and MakePackage then deflates that body behind a plain header.
 */
#include "tests/DiffArcLib/PackageWriter.h"

#include "Crypt/Sha256.h"

#include <zlib.h>

#include <map>
#include <stdexcept>

namespace ZrTest {

// Lowest byte first whatever the host's byte order: 500 (0x1F4) becomes F4 01 00 00.
PackageBody& PackageBody::U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) mBytes.push_back(static_cast<char>(value >> (8 * i)));
    return *this;
}

// Adds no length, so a caller writes one first where the format needs it.
PackageBody& PackageBody::Bytes(const std::string& bytes) {
    mBytes += bytes;
    return *this;
}

// The count is in 16-bit units, not bytes: "a.txt" gives 5 and then 10 bytes.
PackageBody& PackageBody::Name(const std::u16string& name) {
    U32(static_cast<uint32_t>(name.size()));
    for (char16_t unit : name) {
        mBytes.push_back(static_cast<char>(unit & 0xff));
        mBytes.push_back(static_cast<char>(unit >> 8));
    }
    return *this;
}

PackageBody& PackageBody::Entry(uint32_t index, const std::u16string& name, const std::string& content) {
    return U32(index).U32(0x80).Bytes(DigestOf(content)).Name(name);
}

// The length is passed explicitly because a raw digest may contain zero bytes.
std::string DigestOf(const std::string& bytes) {
    sha256_ctx ctx;
    sha256_begin(&ctx);
    sha256_hash(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &ctx);
    unsigned char digest[32];
    sha256_end(digest, &ctx);
    return std::string(reinterpret_cast<char*>(digest), 32);
}

std::string Deflate(const std::string& bytes, int level) {
    // compressBound gives the worst-case size, so the output fits; compress2 then replaces size
    // with the real length, to which out is cut.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK)
        throw std::runtime_error("deflate failed");
    out.resize(size);
    return out;
}

std::string MakePackage(const std::string& body, int level) {
    // The explicit 12 keeps the four zero bytes; without it the string would end after the eight
    // letters.
    return std::string("DIFFARCH\0\0\0\0", 12) + Deflate(body, level);
}

std::string MakePackageFor(const std::vector<FileVersion>& oldFiles, const std::vector<Change>& changes) {
    std::map<std::u16string, std::string> newFiles;
    std::map<std::u16string, uint32_t> oldIndex, newIndex;
    PackageBody body;
    body.U32(static_cast<uint32_t>(oldFiles.size()));
    for (const FileVersion& file : oldFiles) {
        // The right side is evaluated before operator[] inserts the name (C++17), so numbering
        // starts at 100. New files start at 500, which keeps the two index ranges apart in small
        // packages.
        oldIndex[file.name] = static_cast<uint32_t>(oldIndex.size() + 100);
        body.Entry(oldIndex[file.name], file.name, file.content);
        newFiles[file.name] = file.content;
    }
    // Replayed in order, so a removal followed by an add leaves the name in the new cabinet.
    for (const Change& change : changes) {
        if (change.kind == Change::Remove) newFiles.erase(change.name);
        else newFiles[change.name] = change.newContent;
    }
    body.U32(static_cast<uint32_t>(newFiles.size()));
    for (const auto& [name, content] : newFiles) {
        newIndex[name] = static_cast<uint32_t>(newIndex.size() + 500);
        body.Entry(newIndex[name], name, content);
    }
    body.U32(static_cast<uint32_t>(changes.size()));
    for (const Change& change : changes) {
        // at() throws if the name is not in the cabinet the instruction refers to.
        if (change.kind == Change::Remove) body.Tag("DELE").U32(oldIndex.at(change.name));
        if (change.kind == Change::Add)
            body.Tag("ADD ").U32(newIndex.at(change.name)).U32(static_cast<uint32_t>(change.newContent.size()))
                .Bytes(change.newContent);
        // The old length 0x7fffffff reaches past the end of any test content, so the block relies
        // on the package's reader to stop where the old file ends.
        if (change.kind == Change::Replace) // one block replacing the whole old content
            body.Tag("CHNG").U32(oldIndex.at(change.name)).U32(newIndex.at(change.name)).U32(1).U32(0)
                .U32(0x7fffffff).U32(0).U32(static_cast<uint32_t>(change.newContent.size())).Bytes(change.newContent);
    }
    return MakePackage(body.Text());
}

} // namespace ZrTest
