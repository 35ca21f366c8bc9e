/*
 * Stores bytes in an unnamed file and reads them back by offset. Append writes at the descriptor's
 * own position and counts the bytes in mSize; ReadAt uses pread, which leaves that position alone,
 * so reads between appends do not disturb them. CopyTo and BodyReader both go through ReadAt, one
 * in pieces and the other through a window it refills. A BodyReader holds a reference, so it must
 * not outlive its body.
 */
#include "DiffArcLib/InflatedBody.h"

#include "Common/AtomicFile.h"
#include "DiffArcLib/WorkFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace DiffArchive {

namespace {
// The pieces in which bytes are copied and the reader's window.
constexpr size_t kPieceSize = 65536;
} // namespace

std::unique_ptr<InflatedBody> InflatedBody::CreateIn(const std::string& folder) {
    std::string pattern = WithoutTrailingSlash(folder.empty() ? std::string(".") : folder) + "/.body-XXXXXX";
    // mkostemp writes the real name into pattern, which unlink then needs; the open descriptor
    // keeps the file alive until the destructor closes it.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    ::unlink(pattern.c_str());
    return std::unique_ptr<InflatedBody>(new InflatedBody(fd));
}

InflatedBody::~InflatedBody() { ::close(mFd); }

bool InflatedBody::Append(const void* data, size_t size) {
    if (!NuzoCommon::WriteAllBytes(mFd, data, size)) return false;
    mSize += size;
    return true;
}

bool InflatedBody::ReadAt(uint64_t offset, void* out, size_t size) const {
    // The offset is tested first so the subtraction cannot wrap: with 100 bytes stored, offset 90
    // and size 20 fail because only 10 remain.
    if (offset > mSize || size > mSize - offset) return false;
    auto* bytes = static_cast<char*>(out);
    while (size > 0) {
        const ssize_t got = ::pread(mFd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<uint64_t>(got);
        size -= static_cast<size_t>(got);
    }
    return true;
}

bool InflatedBody::CopyTo(uint64_t offset, uint64_t size, FILE* target) const {
    if (offset > mSize || size > mSize - offset) return false;
    std::vector<char> piece(static_cast<size_t>(std::min<uint64_t>(size, kPieceSize)));
    while (size > 0) {
        const size_t part = static_cast<size_t>(std::min<uint64_t>(size, piece.size()));
        if (!ReadAt(offset, piece.data(), part) || std::fwrite(piece.data(), 1, part, target) != part) return false;
        offset += part;
        size -= part;
    }
    return true;
}

BodyReader::BodyReader(const InflatedBody& body, uint64_t position) : mBody(body), mPosition(position) {}

bool BodyReader::Read(void* out, size_t size) {
    if (size > Remaining()) return false;
    auto* bytes = static_cast<uint8_t*>(out);
    while (size > 0) {
        // A read may span windows: in a larger body, 4 bytes at 65534 with a window from 0 take 2
        // bytes, then load a new window at 65536 for the other 2.
        const bool inWindow = mPosition >= mWindowStart && mPosition < mWindowStart + mWindow.size();
        if (!inWindow) {
            mWindow.resize(static_cast<size_t>(std::min<uint64_t>(Remaining(), kPieceSize)));
            mWindowStart = mPosition;
            if (!mBody.ReadAt(mPosition, mWindow.data(), mWindow.size())) {
                // mWindowStart has already moved, so an empty window makes the next Read load
                // again instead of serving bytes that were not read.
                mWindow.clear();
                return false;
            }
        }
        const size_t offset = static_cast<size_t>(mPosition - mWindowStart);
        const size_t part = std::min(size, mWindow.size() - offset);
        std::memcpy(bytes, mWindow.data() + offset, part);
        bytes += part;
        size -= part;
        mPosition += part;
    }
    return true;
}

bool BodyReader::ReadU32(uint32_t* value) {
    uint8_t bytes[4];
    // The least significant byte comes first: 78 56 34 12 gives 0x12345678.
    if (!Read(bytes, 4)) return false;
    *value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return true;
}

bool BodyReader::Skip(uint64_t size) {
    if (size > Remaining()) return false;
    mPosition += size;
    return true;
}

} // namespace DiffArchive
