/*
 * Sorts a font's tables and searches them through two shared templates, each told by a small key
 * function which field orders the records. A lookup relies on the matching sort having run after
 * the last insertion; in an unsorted table it can miss a record that is there.
 */
#include "NuzoAppFramework/fonts/FontRecords.h"

#include <algorithm>

namespace Nuzo {

namespace {

// The record whose key equals the one searched, in a table sorted by key.
// Table is a vector of records, const or not.
template <typename Table, typename Key, typename KeyOf>
auto BinaryFind(Table& table, Key key, KeyOf keyOf) -> decltype(&table[0]) {
    auto found = std::lower_bound(table.begin(), table.end(), key,
                                  [&](const auto& record, Key wanted) { return keyOf(record) < wanted; });
    // The search stops at the first key not below the wanted one, which may be a larger key: 66 in
    // a table of 65 and 67 stops at 67 and yields null.
    return found != table.end() && keyOf(*found) == key ? &*found : nullptr;
}

auto CharOf = [](const CharData& record) { return record.mChar; };
auto KeyOfPair = [](const KernPair& record) { return record.mKey; };
auto FromOf = [](const CharMapping& record) { return record.mFrom; };

template <typename Record, typename KeyOf>
void SortBy(std::vector<Record>& table, KeyOf keyOf) {
    // Stable, so records with equal keys keep their order and a lookup yields the first of them.
    std::stable_sort(table.begin(), table.end(),
                     [&](const Record& a, const Record& b) { return keyOf(a) < keyOf(b); });
}

} // namespace

CharData* FindCharData(std::vector<CharData>& table, uint16_t c) { return BinaryFind(table, c, CharOf); }

const CharData* FindCharData(const std::vector<CharData>& table, uint16_t c) { return BinaryFind(table, c, CharOf); }

const KernPair* FindKernPair(const std::vector<KernPair>& table, uint32_t key) {
    return BinaryFind(table, key, KeyOfPair);
}

const CharMapping* FindCharMapping(const std::vector<CharMapping>& table, uint16_t from) {
    return BinaryFind(table, from, FromOf);
}

void SortCharData(std::vector<CharData>& table) { SortBy(table, CharOf); }
void SortKernPairs(std::vector<KernPair>& table) { SortBy(table, KeyOfPair); }
void SortCharMappings(std::vector<CharMapping>& table) { SortBy(table, FromOf); }

} // namespace Nuzo
