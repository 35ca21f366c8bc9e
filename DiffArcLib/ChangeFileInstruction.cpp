/*
 * Rebuilds a file from its old content and a list of change blocks stored in the inflated body.
 * SetChangeBlocks notes where the blocks lie, ForEachBlock reads them one by one, WriteChangedCopy
 * merges them with the old file, and Execute puts the result in place once its hash matches the
 * new entry.
 */
#include "DiffArcLib/DiffInstruction.h"
#include "DiffArcLib/EntryPaths.h"
#include "DiffArcLib/InflatedBody.h"

#include <cstdlib>
#include <unistd.h>

namespace DiffArchive {

namespace {

// Copies up to length bytes of the source to the target in pieces of 2048;
// stops early when the source ends. False when a write falls short.
bool CopyBytes(FILE* source, FILE* target, uint64_t length) {
    unsigned char piece[2048];
    while (length > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(length, sizeof(piece)));
        const size_t got = std::fread(piece, 1, want, source);
        // A read error ends the copy just like the end of the file; the hash check in Execute
        // decides whether the result is right.
        if (got == 0) return true;
        if (std::fwrite(piece, 1, got, target) != got) return false;
        length -= got;
    }
    return true;
}

} // namespace

void ChangeFileInstruction::SetChangeBlocks(const InflatedBody* body, uint64_t offset, uint32_t count) {
    mBody = body;
    mBlocksOffset = offset;
    // Without a body the count is forced to 0, so ForEachBlock returns before it would dereference
    // mBody.
    mBlockCount = body == nullptr ? 0 : count;
}

bool ChangeFileInstruction::ForEachBlock(const std::function<bool(const ChangeBlockInfo&)>& visit) const {
    if (mBlockCount == 0) return true;
    BodyReader reader(*mBody, mBlocksOffset);
    for (uint32_t i = 0; i < mBlockCount; ++i) {
        ChangeBlockInfo block;
        if (!reader.ReadU32(&block.mOffset) || !reader.ReadU32(&block.mLength) || !reader.ReadU32(&block.mReserved) ||
            !reader.ReadU32(&block.mDataLength))
            return false;
        block.mDataOffset = reader.Position();
        // Skipping the data before the visit leaves the reader at the next header, whatever the
        // visitor reads from the body.
        if (!reader.Skip(block.mDataLength) || !visit(block)) return false;
    }
    return true;
}

bool ChangeFileInstruction::WriteChangedCopy(FILE* source, FILE* target) const {
    // Counts bytes consumed from the source, not bytes written. With a block of offset 10, length
    // 4 and 6 data bytes, 10 bytes are copied, 6 new ones written and 4 old ones skipped, so
    // position becomes 14.
    uint64_t position = 0;
    const bool blocksWritten = ForEachBlock([&](const ChangeBlockInfo& block) {
        if (position < block.mOffset) {
            if (!CopyBytes(source, target, block.mOffset - position)) return false;
            position = block.mOffset;
        }
        if (block.mDataLength > 0 && !mBody->CopyTo(block.mDataOffset, block.mDataLength, target)) return false;
        if (std::fseek(source, static_cast<long>(block.mLength), SEEK_CUR) != 0) return false;
        position += block.mLength;
        return true;
    });
    // The maximum length means copying to the end of the source. The flush brings out late write
    // errors, as Execute ignores the result of fclose.
    return blocksWritten && CopyBytes(source, target, UINT64_MAX) && std::fflush(target) == 0;
}

void ChangeFileInstruction::Execute(const std::wstring& folder) {
    if (mOldEntry == nullptr || mNewEntry == nullptr) return;
    const std::string root = FileSystemPath(folder);
    const std::optional<std::string> sourcePath = EntryPath(root, mOldEntry->mName);
    const std::optional<std::string> targetPath = EntryPath(root, mNewEntry->mName);
    if (!sourcePath || !targetPath) return;
    // The new content is built beside its target under a fresh name from
    // mkstemp, checked, then renamed over it; a wrong result is removed.
    std::string temporary = targetPath->substr(0, targetPath->rfind('/') + 1) + ".TMPXXXXXX";
    // mkstemp writes the final name into the string itself, so the later calls use the real path.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return;
    FILE* target = ::fdopen(fd, "wb");
    FILE* source = OpenForReadingNoFollow(*sourcePath);
    bool written = false;
    if (target != nullptr && source != nullptr) written = WriteChangedCopy(source, target);
    if (source != nullptr) std::fclose(source);
    // After a successful fdopen the stream owns the descriptor and fclose closes both; otherwise
    // it must be closed directly. Closing comes before the hash check, which opens the file by
    // path.
    if (target != nullptr) std::fclose(target);
    else ::close(fd);
    if (written && VerifyFileHash(temporary, mNewEntry) && ::rename(temporary.c_str(), targetPath->c_str()) == 0)
        return;
    ::unlink(temporary.c_str());
}

} // namespace DiffArchive
