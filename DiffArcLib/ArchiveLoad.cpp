#include "DiffArcLib/Archive.h"
#include "DiffArcLib/EntryPaths.h"
#include "DiffArcLib/ZipIn.h"

#include <cstring>

namespace DiffArchive {

namespace {

// The zlib data-type hint the reader passes (binary).
constexpr int kDataTypeHint = 2;
// The fewest inflated bytes an entry, an instruction and a change block take;
// a count is believed only when that many bytes remain for it.
constexpr size_t kMinEntryBytes = 4 + 4 + 32 + 4;
constexpr size_t kMinInstructionBytes = 4 + 4;
constexpr size_t kMinBlockBytes = 4 * 4;
// Each entry and instruction costs far more memory than its bytes in the
// package: these bounds keep a package of many tiny records from turning
// the inflated-size cap into hundreds of megabytes. A content folder has
// nowhere near this many files, and a package needs at most one instruction
// per entry it lists.
constexpr uint32_t kMaxEntriesPerCabinet = 65536;

bool ReadU32(ZipIn& zipIn, uint32_t* value) {
    uint8_t bytes[4];
    if (zipIn.ReadData(bytes, 4, 1) != 1) return false;
    *value = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return true;
}

// Reads exactly count items of itemSize bytes, allocating only when they are
// all there.
bool ReadExactly(ZipIn& zipIn, uint32_t count, size_t itemSize, std::vector<uint8_t>& out) {
    const size_t bytes = size_t{count} * itemSize;
    if (bytes > zipIn.GetDataAvailable()) return false;
    out.resize(bytes);
    return bytes == 0 || zipIn.ReadData(out.data(), bytes, 1) == 1;
}

bool CountFits(const ZipIn& zipIn, uint32_t count, size_t minBytes) {
    return size_t{count} <= zipIn.GetDataAvailable() / minBytes;
}

bool TagIs(const uint8_t tag[4], const char* expected) { return std::memcmp(tag, expected, 4) == 0; }

bool ReadEntryName(ZipIn& zipIn, std::wstring& name) {
    uint32_t units = 0;
    std::vector<uint8_t> bytes;
    if (!ReadU32(zipIn, &units) || !ReadExactly(zipIn, units, 2, bytes)) return false;
    name.clear();
    for (size_t i = 0; i < bytes.size(); i += 2) name.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
    return IsSafeEntryName(name);
}

} // namespace

bool Archive::LoadFromFile(const std::wstring& path) {
    mOldCabinet.RemoveAllEntries();
    mNewCabinet.RemoveAllEntries();
    mInstructions.clear();
    FILE* file = std::fopen(FileSystemPath(path).c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t header[12];
    if (std::fread(header, 1, sizeof(header), file) != sizeof(header) || !TagIs(header, "DIFF") ||
        !TagIs(header + 4, "ARCH") || !TagIs(header + 8, "\0\0\0\0")) {
        std::fclose(file);
        return false;
    }
    return LoadFileVersion0(file);
}

bool Archive::LoadFileVersion0(FILE* file) {
    ZipIn zipIn(kDataTypeHint);
    uint8_t piece[2048];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof(piece), file)) > 0) {
        if (zipIn.AddData(piece, 1, got) != got) {
            std::fclose(file);
            return false;
        }
    }
    const bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    // A stream cut before its end never had its checksum verified.
    if (readFailed || !zipIn.Flush() || zipIn.HadTrailingInput()) return false;
    if (!ReadCabinetVersion0(zipIn, mOldCabinet) || !ReadCabinetVersion0(zipIn, mNewCabinet)) return false;
    uint32_t count = 0;
    if (!ReadU32(zipIn, &count) || !CountFits(zipIn, count, kMinInstructionBytes) ||
        count > mOldCabinet.EntryCount() + mNewCabinet.EntryCount())
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadInstruction(zipIn)) return false;
    return zipIn.GetDataAvailable() == 0;
}

bool Archive::ReadCabinetVersion0(ZipIn& zipIn, FileCabinet& cabinet) {
    uint32_t count = 0;
    if (!ReadU32(zipIn, &count) || !CountFits(zipIn, count, kMinEntryBytes) || count > kMaxEntriesPerCabinet)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = 0, attributes = 0;
        uint8_t hash[32];
        std::wstring name;
        if (!ReadU32(zipIn, &index) || !ReadU32(zipIn, &attributes) || zipIn.ReadData(hash, 32, 1) != 1 ||
            !ReadEntryName(zipIn, name))
            return false;
        CabinetEntry* entry = nullptr;
        if (!cabinet.AddEntry(name, &entry)) return false;
        entry->mAttributes = attributes;
        entry->SetFileHash(hash);
        if (!cabinet.SetIndex(entry, static_cast<int32_t>(index))) return false;
    }
    return true;
}

bool Archive::ReadChangeBlocks(ZipIn& zipIn, ChangeFileInstruction& change) {
    uint32_t count = 0;
    if (!ReadU32(zipIn, &count) || !CountFits(zipIn, count, kMinBlockBytes)) return false;
    change.mChangeBlocks.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        ChangeFileInstruction::ChangeBlockInfo block;
        if (!ReadU32(zipIn, &block.mOffset) || !ReadU32(zipIn, &block.mLength) || !ReadU32(zipIn, &block.mReserved) ||
            !ReadU32(zipIn, &block.mDataLength) || !ReadExactly(zipIn, block.mDataLength, 1, block.mData))
            return false;
        change.mChangeBlocks.push_back(std::move(block));
    }
    return true;
}

bool Archive::ReadInstruction(ZipIn& zipIn) {
    uint8_t tag[4];
    uint32_t index = 0;
    if (zipIn.ReadData(tag, 4, 1) != 1 || !ReadU32(zipIn, &index)) return false;
    std::unique_ptr<DiffInstruction> made;
    if (TagIs(tag, "DELE")) {
        made = std::make_unique<RemoveFileInstruction>();
        made->mOldEntry = mOldCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (made->mOldEntry == nullptr) return false;
    } else if (TagIs(tag, "CHNG")) {
        auto change = std::make_unique<ChangeFileInstruction>();
        uint32_t newIndex = 0;
        change->mOldEntry = mOldCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (change->mOldEntry == nullptr || !ReadU32(zipIn, &newIndex)) return false;
        change->mNewEntry = mNewCabinet.GetIndexedEntry(static_cast<int32_t>(newIndex));
        if (change->mNewEntry == nullptr || !ReadChangeBlocks(zipIn, *change)) return false;
        made = std::move(change);
    } else if (TagIs(tag, "ADD ")) {
        auto add = std::make_unique<AddFileInstruction>();
        uint32_t size = 0;
        add->mNewEntry = mNewCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (add->mNewEntry == nullptr || !ReadU32(zipIn, &size) || !ReadExactly(zipIn, size, 1, add->mFileData))
            return false;
        add->mFileSize = size;
        made = std::move(add);
    } else {
        return false;
    }
    mInstructions.push_back(std::move(made));
    return true;
}

} // namespace DiffArchive
