/*
 * Keeps the entries in a map keyed by upper-cased name, which owns them, and a second map from
 * index to plain pointers into the first.
 */
#include "DiffArcLib/FileCabinet.h"

#include "Common/CommonConversions.h"

namespace DiffArchive {

bool FileCabinet::AddEntry(const std::wstring& name, CabinetEntry** entryOut) {
    // try_emplace leaves an existing entry alone, so after "Data.bin" a call with "DATA.BIN"
    // returns false and does not touch entryOut.
    auto [it, added] = mEntriesByName.try_emplace(NuzoCommon::StringToUpper(name));
    if (!added) return false;
    it->second = std::make_unique<CabinetEntry>(name);
    if (entryOut != nullptr) *entryOut = it->second.get();
    return true;
}

CabinetEntry* FileCabinet::FindEntry(const std::wstring& name) const {
    auto it = mEntriesByName.find(NuzoCommon::StringToUpper(name));
    return it == mEntriesByName.end() ? nullptr : it->second.get();
}

bool FileCabinet::SetIndex(CabinetEntry* entry, int32_t index) {
    if (entry == nullptr || FindEntry(entry->mName) != entry) return false;
    if (!mEntriesByIndex.try_emplace(index, entry).second) return false;
    entry->mIndex = index;
    return true;
}

CabinetEntry* FileCabinet::GetIndexedEntry(int32_t index) const {
    auto it = mEntriesByIndex.find(index);
    return it == mEntriesByIndex.end() ? nullptr : it->second;
}

void FileCabinet::RemoveAllEntries() {
    // The index map goes first because its pointers refer to entries the name map frees; pointers
    // handed out earlier end here too.
    mEntriesByIndex.clear();
    mEntriesByName.clear();
}

} // namespace DiffArchive
