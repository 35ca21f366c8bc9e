#pragma once
// Writes difference packages for tests: cabinets, instructions and the body,
// deflated after the header. Digests are computed from given file contents,
// and every field can be bent to make hostile packages.

#include <cstdint>
#include <string>
#include <vector>

namespace ZrTest {

// The body bytes of a package, little-endian, written field by field.
class PackageBody {
public:
    PackageBody& U32(uint32_t value);
    PackageBody& Bytes(const std::string& bytes);
    PackageBody& Tag(const char* tag) { return Bytes(std::string(tag, 4)); }
    // A name as UTF-16 little-endian units, with its unit count first.
    PackageBody& Name(const std::u16string& name);
    // One cabinet entry whose digest is that of the given content.
    PackageBody& Entry(uint32_t index, const std::u16string& name, const std::string& content);
    const std::string& Text() const { return mBytes; }

private:
    std::string mBytes;
};

// The SHA-256 digest of the bytes (32 raw bytes).
std::string DigestOf(const std::string& bytes);
// The header and the deflated body (level 1 is much faster for large ones).
std::string MakePackage(const std::string& body, int level = 9);
// The zlib stream of the bytes.
std::string Deflate(const std::string& bytes, int level = 9);

// A package from file lists: names with their old and new contents, the old
// cabinet listing the old files and the new one the new files; instructions
// follow in the given order.
struct FileVersion {
    std::u16string name;
    std::string content;
};
struct Change {
    enum Kind { Remove, Add, Replace } kind;
    std::u16string name;
    std::string newContent;
};
std::string MakePackageFor(const std::vector<FileVersion>& oldFiles, const std::vector<Change>& changes);

} // namespace ZrTest
