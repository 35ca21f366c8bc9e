#pragma once
// The instructions of a difference package: remove, add or change one file
// of a content folder. Each can check its file's state before and after it
// runs against the digests of the package's cabinets. The folder is the
// private working copy the archive applies them to; an entry whose name
// would leave it is treated as a file that cannot be opened.

#include "DiffArcLib/CabinetEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DiffArchive {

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
    void SetFileData(const uint8_t* data, uint32_t size);
    void Execute(const std::wstring& folder) override;
    bool VerifyInitialState(const std::wstring&) override { return true; }
    bool VerifyFinalState(const std::wstring& folder) override { return EntryFileMatches(folder, mNewEntry); }

    std::vector<uint8_t> mFileData;
    uint32_t mFileSize = 0;
};

class ChangeFileInstruction : public DiffInstruction {
public:
    struct ChangeBlockInfo {
        uint32_t mOffset = 0;
        uint32_t mLength = 0;
        uint32_t mReserved = 0;
        uint32_t mDataLength = 0;
        std::vector<uint8_t> mData;
    };

    void AddChangeBlock(const ChangeBlockInfo& info) { mChangeBlocks.push_back(info); }
    static bool VerifyFileHash(const std::string& path, const CabinetEntry* entry);

    void Execute(const std::wstring& folder) override;
    bool VerifyInitialState(const std::wstring& folder) override { return EntryFileMatches(folder, mOldEntry); }
    bool VerifyFinalState(const std::wstring& folder) override { return EntryFileMatches(folder, mNewEntry); }

    std::vector<ChangeBlockInfo> mChangeBlocks;

private:
    bool WriteChangedCopy(FILE* source, FILE* target) const;
};

} // namespace DiffArchive
