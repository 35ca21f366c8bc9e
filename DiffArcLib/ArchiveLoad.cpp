#include "DiffArcLib/Archive.h"
#include "DiffArcLib/EntryPaths.h"
#include "DiffArcLib/InflatedBody.h"
#include "DiffArcLib/WorkFolders.h"
#include "DiffArcLib/ZipIn.h"

#include <cstring>
#include <new>

namespace DiffArchive {

namespace {

// The zlib data-type hint the reader passes (binary).
constexpr int kDataTypeHint = 2;
// The package is read and inflated in pieces of this size; one piece of a
// well-made package inflates to at most about a thousand times as much, so
// the bytes waiting between the inflater and the body file stay near two
// megabytes.
constexpr size_t kReadPieceSize = 2048;
constexpr size_t kDrainPieceSize = 65536;
// The fewest inflated bytes an entry, an instruction and a change block take;
// a count is believed only when that many bytes remain for it.
constexpr size_t kMinEntryBytes = 4 + 4 + 32 + 4;
constexpr size_t kMinInstructionBytes = 4 + 4;
constexpr size_t kMinBlockBytes = ChangeFileInstruction::kBlockHeaderSize;
// The cabinets are all of a package that is held in memory, and an entry
// costs far more there than its bytes in the package (some three hundred
// bytes before its name): these bounds keep the cabinets of any package
// within about twenty megabytes. A content folder has nowhere near this
// many files, and a package needs at most one instruction per entry it
// lists.
constexpr uint32_t kMaxEntriesPerCabinet = 16384;
// The names of both cabinets together, in 16-bit units. Each is held twice
// (as read, and upper-cased as its key) at four bytes a unit, so this keeps
// them within eight megabytes; a content folder's names come nowhere near.
constexpr size_t kMaxNameUnits = size_t{1} << 20;

bool CountFits(const BodyReader& reader, uint32_t count, size_t minBytes) {
    return uint64_t{count} <= reader.Remaining() / minBytes;
}

bool TagIs(const uint8_t tag[4], const char* expected) { return std::memcmp(tag, expected, 4) == 0; }

bool ReadEntryName(BodyReader& reader, size_t& unitsLeft, std::wstring& name) {
    uint32_t units = 0;
    if (!reader.ReadU32(&units) || units > unitsLeft || uint64_t{units} * 2 > reader.Remaining()) return false;
    unitsLeft -= units;
    std::vector<uint8_t> bytes(size_t{units} * 2);
    if (!reader.Read(bytes.data(), bytes.size())) return false;
    name.clear();
    for (size_t i = 0; i < bytes.size(); i += 2) name.push_back(static_cast<wchar_t>(bytes[i] | bytes[i + 1] << 8));
    return IsSafeEntryName(name);
}

// Moves what the inflater holds into the body file.
bool Drain(ZipIn& zipIn, InflatedBody& body, std::vector<uint8_t>& piece) {
    while (zipIn.GetDataAvailable() > 0) {
        const size_t part = std::min(zipIn.GetDataAvailable(), piece.size());
        if (zipIn.ReadData(piece.data(), part, 1) != 1 || !body.Append(piece.data(), part)) return false;
    }
    return true;
}

// Inflates the rest of the file into the body, a piece at a time; true
// when the stream reached its end (its checksum verified) with nothing
// after it.
bool InflateInto(FILE* file, InflatedBody& body) {
    ZipIn zipIn(kDataTypeHint);
    uint8_t piece[kReadPieceSize];
    std::vector<uint8_t> drained(kDrainPieceSize);
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof(piece), file)) > 0) {
        if (zipIn.AddData(piece, 1, got) != got) return false;
        // Inflating each piece as it comes keeps the inflater's queue small.
        zipIn.Flush();
        if (zipIn.HasFailed() || !Drain(zipIn, body, drained)) return false;
    }
    // A stream cut before its end never had its checksum verified.
    return std::ferror(file) == 0 && zipIn.Flush() && !zipIn.HadTrailingInput();
}

} // namespace

Archive::Archive() = default;
Archive::~Archive() = default;

void Archive::Forget() {
    mInstructions.clear();
    mBody.reset();
    mOldCabinet.RemoveAllEntries();
    mNewCabinet.RemoveAllEntries();
}

bool Archive::LoadFromFile(const std::wstring& path) {
    Forget();
    bool loaded = false;
    try {
        loaded = Load(FileSystemPath(path));
    } catch (const std::bad_alloc&) {
        // A package the memory left cannot hold is refused like a bad one.
        loaded = false;
    }
    if (!loaded) Forget();
    return loaded;
}

bool Archive::Load(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(OpenForReadingNoFollow(path), &std::fclose);
    if (file == nullptr) return false;
    uint8_t header[12];
    if (std::fread(header, 1, sizeof(header), file.get()) != sizeof(header) || !TagIs(header, "DIFF") ||
        !TagIs(header + 4, "ARCH") || !TagIs(header + 8, "\0\0\0\0"))
        return false;
    const size_t slash = path.rfind('/');
    return LoadFileVersion0(file.get(), slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

bool Archive::LoadFileVersion0(FILE* file, const std::string& folder) {
    mBody = InflatedBody::CreateIn(folder);
    if (mBody == nullptr || !InflateInto(file, *mBody)) return false;
    BodyReader reader(*mBody);
    size_t nameUnitsLeft = kMaxNameUnits;
    if (!ReadCabinetVersion0(reader, mOldCabinet, nameUnitsLeft) ||
        !ReadCabinetVersion0(reader, mNewCabinet, nameUnitsLeft))
        return false;
    uint32_t count = 0;
    if (!reader.ReadU32(&count) || !CountFits(reader, count, kMinInstructionBytes) ||
        count > mOldCabinet.EntryCount() + mNewCabinet.EntryCount())
        return false;
    mInstructions.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        if (!ReadInstruction(reader)) return false;
    return reader.Remaining() == 0;
}

bool Archive::ReadCabinetVersion0(BodyReader& reader, FileCabinet& cabinet, size_t& nameUnitsLeft) {
    uint32_t count = 0;
    if (!reader.ReadU32(&count) || !CountFits(reader, count, kMinEntryBytes) || count > kMaxEntriesPerCabinet)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = 0, attributes = 0;
        uint8_t hash[32];
        std::wstring name;
        if (!reader.ReadU32(&index) || !reader.ReadU32(&attributes) || !reader.Read(hash, 32) ||
            !ReadEntryName(reader, nameUnitsLeft, name))
            return false;
        CabinetEntry* entry = nullptr;
        if (!cabinet.AddEntry(name, &entry)) return false;
        entry->mAttributes = attributes;
        entry->SetFileHash(hash);
        if (!cabinet.SetIndex(entry, static_cast<int32_t>(index))) return false;
    }
    return true;
}

bool Archive::ReadChangeBlocks(BodyReader& reader, ChangeFileInstruction& change) {
    uint32_t count = 0;
    if (!reader.ReadU32(&count) || !CountFits(reader, count, kMinBlockBytes)) return false;
    // The blocks stay in the body: each is checked to be all there and is
    // read again when the instruction runs.
    const uint64_t first = reader.Position();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0, length = 0, reserved = 0, dataLength = 0;
        if (!reader.ReadU32(&offset) || !reader.ReadU32(&length) || !reader.ReadU32(&reserved) ||
            !reader.ReadU32(&dataLength) || !reader.Skip(dataLength))
            return false;
    }
    change.SetChangeBlocks(mBody.get(), first, count);
    return true;
}

bool Archive::ReadInstruction(BodyReader& reader) {
    uint8_t tag[4];
    uint32_t index = 0;
    if (!reader.Read(tag, 4) || !reader.ReadU32(&index)) return false;
    std::unique_ptr<DiffInstruction> made;
    if (TagIs(tag, "DELE")) {
        made = std::make_unique<RemoveFileInstruction>();
        made->mOldEntry = mOldCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (made->mOldEntry == nullptr) return false;
    } else if (TagIs(tag, "CHNG")) {
        auto change = std::make_unique<ChangeFileInstruction>();
        uint32_t newIndex = 0;
        change->mOldEntry = mOldCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (change->mOldEntry == nullptr || !reader.ReadU32(&newIndex)) return false;
        change->mNewEntry = mNewCabinet.GetIndexedEntry(static_cast<int32_t>(newIndex));
        if (change->mNewEntry == nullptr || !ReadChangeBlocks(reader, *change)) return false;
        made = std::move(change);
    } else if (TagIs(tag, "ADD ")) {
        auto add = std::make_unique<AddFileInstruction>();
        uint32_t size = 0;
        add->mNewEntry = mNewCabinet.GetIndexedEntry(static_cast<int32_t>(index));
        if (add->mNewEntry == nullptr || !reader.ReadU32(&size)) return false;
        add->SetFileData(mBody.get(), reader.Position(), size);
        if (!reader.Skip(size)) return false;
        made = std::move(add);
    } else {
        return false;
    }
    mInstructions.push_back(std::move(made));
    return true;
}

} // namespace DiffArchive
