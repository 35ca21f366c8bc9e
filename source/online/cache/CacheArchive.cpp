/*
 * Encodes the small tagged values of the cache archive, reads them back, and indexes a whole
 * archive by object number so that references resolve in any order. The index and the map entries
 * are pointers into the archive, not copies, so it must outlive both.
 */
#include "source/online/cache/CacheArchive.h"

#include "NetText/NetText.h"

namespace Nuzo {

Json ArchiveWriter::Bytes(const std::string& bytes) { return Json{{CacheLayout::kBytes, Base64Encode(bytes)}}; }

Json ArchiveWriter::Date(int64_t seconds) { return Json{{CacheLayout::kDate, seconds}}; }

Json ArchiveWriter::Text(const std::optional<std::string>& text) {
    // Null keeps an absent text apart from an empty one, which is written as "".
    if (!text) return nullptr;
    return *text;
}

ArchiveReader::ArchiveReader(const Json& archive) {
    // Iterative: an archive may be nested as deep as the reader allows.
    std::vector<const Json*> pending{&archive};
    while (!pending.empty()) {
        const Json* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            if (value->contains(CacheLayout::kClass)) {
                // The first object met keeps the number, and the stack pops the last child first:
                // of two siblings [A, B] both numbered 4, B is the one indexed.
                if (std::optional<int32_t> id = JsonIntIf(JsonMember(*value, CacheLayout::kId))) mWritten.emplace(*id, value);
            }
            for (const Json& member : *value) pending.push_back(&member);
        } else if (value->is_array()) {
            for (const Json& element : *value) pending.push_back(&element);
        }
    }
}

std::optional<std::string> ArchiveReader::Bytes(const Json* value) {
    std::optional<std::string> text = JsonTextIf(JsonMember(value, CacheLayout::kBytes));
    if (!text) return std::nullopt;
    return Base64Decode(*text);
}

std::optional<int64_t> ArchiveReader::Date(const Json* value) { return JsonInt64If(JsonMember(value, CacheLayout::kDate)); }

std::vector<std::pair<const Json*, const Json*>> ArchiveReader::MapEntries(const Json* value) {
    std::vector<std::pair<const Json*, const Json*>> entries;
    const Json* list = JsonMember(value, CacheLayout::kMap);
    if (!JsonIsArray(list)) return entries;
    for (const Json& entry : *list) {
        // An entry that is not exactly a pair is skipped alone; the others keep their order, and
        // repeated keys are left to the caller.
        if (entry.is_array() && entry.size() == 2) entries.emplace_back(&entry[0], &entry[1]);
    }
    return entries;
}

int32_t ArchivedInt(const Json& object, const char* key, int32_t fallback) {
    return JsonInt(JsonMember(object, key), fallback);
}

int64_t ArchivedInt64(const Json& object, const char* key) { return JsonInt64(JsonMember(object, key)); }

bool ArchivedBool(const Json& object, const char* key) { return JsonBool(JsonMember(object, key)); }

bool ArchivedHas(const Json& object, const char* key) {
    const Json* value = JsonMember(object, key);
    // A written null counts as absent, matching what the writer puts for a missing text or object.
    return value != nullptr && !value->is_null();
}

std::optional<std::string> ArchivedText(const Json& object, const char* key) {
    return JsonTextIf(JsonMember(object, key));
}

} // namespace Nuzo
