#pragma once
// The keyed archive of the online cache, as JSON. Every model object is an
// object tagged with its class name ("$class") and a number ("$id"); an
// object reached a second time is written as {"$ref": number} and reads
// back as the same shared object. Dates are {"$date": seconds}, byte blocks
// {"$bytes": Base64}, maps {"$map": [[key, value], ...]}, lists arrays and
// an absent reference null.
//
// Reading is tolerant: a value of the wrong kind, a wrong class tag or a
// dangling reference reads as absent (or the key's default), never throws.
// It does not depend on where in the archive an object is written in full:
// a reference met first reads the object it names there and then.

#include "source/online/cache/TurboCacheLayout.h"
#include "source/online/json/JsonRead.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Nuzo {

class ArchiveWriter {
public:
    // The object's encoding: its fields by fill the first time, a reference
    // after that; null for an absent object.
    template <typename T>
    Json Object(const std::shared_ptr<T>& object, const char* className, const std::function<void(Json&, const T&)>& fill) {
        if (!object) return nullptr;
        auto [found, added] = mIds.try_emplace(object.get(), static_cast<int>(mIds.size()) + 1);
        if (!added) return Json{{CacheLayout::kRef, found->second}};
        Json encoded = {{CacheLayout::kClass, className}, {CacheLayout::kId, found->second}};
        fill(encoded, *object);
        return encoded;
    }

    static Json Bytes(const std::string& bytes);
    static Json Date(int64_t seconds);
    static Json Text(const std::optional<std::string>& text);

private:
    std::map<const void*, int> mIds;
};

class ArchiveReader {
public:
    // Notes where every object of the archive is written in full, so that a
    // reference can be read before the object's own place.
    explicit ArchiveReader(const Json& archive);

    template <typename T>
    std::shared_ptr<T> Object(const Json* value, const char* className, const std::function<void(const Json&, T&)>& read) {
        if (!JsonIsObject(value)) return nullptr;
        if (const Json* ref = JsonMember(*value, CacheLayout::kRef)) {
            const int32_t id = JsonInt(ref, -1);
            if (std::shared_ptr<T> made = Made<T>(id, className)) return made;
            auto written = mWritten.find(id);
            if (written == mWritten.end() || mObjects.count(id) != 0) return nullptr;
            value = written->second;
        }
        if (JsonText(JsonMember(*value, CacheLayout::kClass)) != className) return nullptr;
        std::optional<int32_t> id = JsonIntIf(JsonMember(*value, CacheLayout::kId));
        // Read already through a reference to it: the same object.
        if (id && mObjects.count(*id) != 0) return Made<T>(*id, className);
        auto object = std::make_shared<T>();
        if (id) mObjects[*id] = {className, std::static_pointer_cast<void>(object)};
        // Registered before its fields are read, so a reference back to it
        // from inside resolves.
        read(*value, *object);
        return object;
    }

    static std::optional<std::string> Bytes(const Json* value);
    static std::optional<int64_t> Date(const Json* value);
    // The pairs of a "$map"; empty for anything else.
    static std::vector<std::pair<const Json*, const Json*>> MapEntries(const Json* value);

private:
    template <typename T>
    std::shared_ptr<T> Made(int32_t id, const char* className) const {
        auto found = mObjects.find(id);
        if (found == mObjects.end() || found->second.first != className) return nullptr;
        return std::static_pointer_cast<T>(found->second.second);
    }

    std::map<int, std::pair<std::string, std::shared_ptr<void>>> mObjects;
    std::map<int32_t, const Json*> mWritten; // where each id is written in full
};

// Key readers with the archive's missing-key rules: 0, false or the default.
int32_t ArchivedInt(const Json& object, const char* key, int32_t fallback = 0);
int64_t ArchivedInt64(const Json& object, const char* key);
bool ArchivedBool(const Json& object, const char* key);
bool ArchivedHas(const Json& object, const char* key);
std::optional<std::string> ArchivedText(const Json& object, const char* key);

} // namespace Nuzo
