#pragma once
// The instructions of a difference package: remove, add or change one file
// of a content folder. Each can check its file's state before and after it
// runs against the digests of the package's cabinets. The folder is the
// private working copy the archive applies them to; an entry whose name
// would leave it is treated as a file that cannot be opened.
//
// The bytes an instruction writes (an added file, the change blocks) stay in
// the package's inflated body, which the archive keeps on disk; the
// instruction knows where they are and copies them from there when it runs.

#include "DiffArcLib/CabinetEntry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace DiffArchive {

class InflatedBody;

class DiffInstruction {
public:
    DiffInstruction() = default;
    virtual ~DiffInstruction() = default;
    DiffInstruction(const DiffInstruction&) = delete;
    DiffInstruction& operator=(const DiffInstruction&) = delete;

    virtual void Execute(const std::wstring& folder) = 0;
    virtual bool VerifyInitialState(const std::wstring& folder) = 0;
    virtual bool VerifyFinalState(const std::wstring& folder) = 0;

    // The cabinets own the entries; instructions only point to them.
    CabinetEntry* mOldEntry = nullptr;
    CabinetEntry* mNewEntry = nullptr;

protected:
    // True when the entry's file in the folder has the entry's digest.
    static bool EntryFileMatches(const std::wstring& folder, const CabinetEntry* entry);
};

class RemoveFileInstruction : public DiffInstruction {
public:
    void Execute(const std::wstring& folder) override;
    bool VerifyInitialState(const std::wstring&) override { return true; }
    bool VerifyFinalState(const std::wstring& folder) override;
};

class AddFileInstruction : public DiffInstruction {
public:
    // The file's content: size bytes of the body from the offset on.
    void SetFileData(const InflatedBody* body, uint64_t offset, uint32_t size);
    void Execute(const std::wstring& folder) override;
    bool VerifyInitialState(const std::wstring&) override { return true; }
    bool VerifyFinalState(const std::wstring& folder) override { return EntryFileMatches(folder, mNewEntry); }

    uint32_t FileSize() const { return mFileSize; }

private:
    const InflatedBody* mBody = nullptr;
    uint64_t mDataOffset = 0;
    uint32_t mFileSize = 0;
};

class ChangeFileInstruction : public DiffInstruction {
public:
    // A block as the body holds it: the four numbers, then its data.
    struct ChangeBlockInfo {
        uint32_t mOffset = 0;
        uint32_t mLength = 0;
        uint32_t mReserved = 0;
        uint32_t mDataLength = 0;
        uint64_t mDataOffset = 0; // where the data starts in the body
    };
    static constexpr size_t kBlockHeaderSize = 16;

    // The blocks: count of them in the body from the offset on, in package
    // order (the reader has checked that they are all there).
    void SetChangeBlocks(const InflatedBody* body, uint64_t offset, uint32_t count);
    uint32_t BlockCount() const { return mBlockCount; }
    // Calls visit with each block in order while it returns true; false when
    // a block could not be read or visit said stop.
    bool ForEachBlock(const std::function<bool(const ChangeBlockInfo&)>& visit) const;
    static bool VerifyFileHash(const std::string& path, const CabinetEntry* entry);

    void Execute(const std::wstring& folder) override;
    bool VerifyInitialState(const std::wstring& folder) override { return EntryFileMatches(folder, mOldEntry); }
    bool VerifyFinalState(const std::wstring& folder) override { return EntryFileMatches(folder, mNewEntry); }

private:
    bool WriteChangedCopy(FILE* source, FILE* target) const;

    const InflatedBody* mBody = nullptr;
    uint64_t mBlocksOffset = 0;
    uint32_t mBlockCount = 0;
};

} // namespace DiffArchive
