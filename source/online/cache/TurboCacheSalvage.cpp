#include "source/online/cache/TurboCacheSalvage.h"

#include "Common/RegularFile.h"
#include "source/online/cache/TurboCacheArchive.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace Nuzo {

namespace {

// Builds the archive's tree as the parser meets it, but keeps of the users
// map only the player's entry: each entry is dropped as soon as it has been
// read whole, so one friend at a time is held. The player is named by the
// "localUser" member, which both the current and the older writers put
// before "users".
class SalvagingBuilder {
public:
    Json document;

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& name) {
        mKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // A value being read, and the member name it was put under.
    struct Unclosed {
        Json* value;
        std::string key;
    };
    // The cache's members are the third level: the document, "root", them.
    static constexpr size_t kCacheMemberLevel = 2;

    Json* Place(Json value) {
        if (mOpen.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& parent = *mOpen.back().value;
        if (parent.is_object()) return &(parent[mKey] = std::move(value));
        parent.push_back(std::move(value));
        return &parent.back();
    }
    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json value) {
        if (mOpen.size() >= kMaxArchiveDepth) return false;
        const size_t level = mOpen.size();
        std::string key = mOpen.empty() || !mOpen.back().value->is_object() ? std::string() : mKey;
        Json* placed = Place(std::move(value));
        if (level == kCacheMemberLevel && key == "users") mUsers = placed;
        mOpen.push_back({placed, std::move(key)});
        return true;
    }
    bool Close() {
        const Unclosed closed = mOpen.back();
        mOpen.pop_back();
        const size_t level = mOpen.size();
        if (level == kCacheMemberLevel && closed.key == "localUser") NotePlayer(*closed.value);
        // An entry of the users' "$map" (users, "$map", the entry): kept
        // only when it is the player's.
        if (mUsers != nullptr && level == kCacheMemberLevel + 2 && mOpen[level - 2].value == mUsers &&
            !IsPlayer(*closed.value)) {
            Json& map = *mOpen.back().value;
            map.erase(map.size() - 1);
        }
        return true;
    }
    void NotePlayer(const Json& player) {
        for (const char* name : {"$id", "$ref"}) {
            if (std::optional<int32_t> id = JsonIntIf(JsonMember(player, name))) mPlayer = *id;
        }
    }
    bool IsPlayer(const Json& entry) const {
        if (!mPlayer || !entry.is_array() || entry.size() != 2) return false;
        for (const char* name : {"$id", "$ref"}) {
            if (JsonIntIf(JsonMember(entry[1], name)) == mPlayer) return true;
        }
        return false;
    }

    std::vector<Unclosed> mOpen;
    std::string mKey;
    Json* mUsers = nullptr;
    std::optional<int32_t> mPlayer;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::unique_ptr<TurboCache> SalvageTurboCache(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(
        NuzoCommon::OpenRegularFileStream(path, nullptr, NuzoCommon::LinkPolicy::kRefuse));
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0 ||
        static_cast<uint64_t>(info.st_size) > kMaxSalvagedTurboCacheBytes)
        return nullptr;
    try {
        SalvagingBuilder builder;
        if (!Json::sax_parse(file.get(), &builder)) return nullptr;
        return DecodeTurboCache(builder.document);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace Nuzo
