#pragma once
// The entries of one cabinet, found by name (ignoring the case of a-z, so
// two names that would collide on a case-insensitive file system cannot both
// be listed) and by index. The cabinet owns its entries.

#include "DiffArcLib/CabinetEntry.h"

#include <map>
#include <memory>
#include <string>

namespace DiffArchive {

class FileCabinet {
public:
    FileCabinet() = default;
    virtual ~FileCabinet() = default;
    FileCabinet(const FileCabinet&) = delete;
    FileCabinet& operator=(const FileCabinet&) = delete;

    // A new entry with the name as given; false when the name is taken.
    bool AddEntry(const std::wstring& name, CabinetEntry** entryOut);
    CabinetEntry* FindEntry(const std::wstring& name) const;
    // Files the entry under the index; false when the entry is not this
    // cabinet's or the index is taken.
    bool SetIndex(CabinetEntry* entry, int32_t index);
    CabinetEntry* GetIndexedEntry(int32_t index) const;
    void RemoveAllEntries();
    size_t EntryCount() const { return mEntriesByName.size(); }

private:
    std::map<std::wstring, std::unique_ptr<CabinetEntry>> mEntriesByName;
    std::map<int32_t, CabinetEntry*> mEntriesByIndex;
};

} // namespace DiffArchive
