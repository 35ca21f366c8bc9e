#include "source/online/cache/TurboCacheReader.h"

#include "NuzoAppFramework/util/StringFormat.h"
#include "source/online/cache/TurboCacheArchive.h"
#include "source/online/cache/TurboCacheLayout.h"

#include <new>
#include <vector>

namespace Nuzo {

namespace {

// What the standard library and the allocator take for a value, as
// counted against the budget: its slot in an array (a vector may hold
// twice the slots it uses), the map or vector of a container, the text of
// a string, and for a member of an object its tree node and key.
constexpr size_t kSlotCost = 32;
constexpr size_t kContainerCost = 64;
constexpr size_t kStringCost = 64;
constexpr size_t kMemberCost = 96;

// Why a part was left out, for the one line that says so.
struct LeftOut {
    std::vector<std::string> unread;  // members the cache does not read
    std::vector<std::string> members; // members past the budget or the depth
    size_t users = 0;                 // users past the budget
    bool damaged = false;             // text that is not JSON ended the read
    bool outOfMemory = false;         // the memory left ended the read
    bool keepFile = false;            // what was left out calls for the file to be kept

    void Note(std::vector<std::string>& names, const std::string& name) {
        if (names.size() < 5) names.push_back(name);
    }
    std::string Line() const {
        std::string line;
        auto add = [&](const std::string& words) { line += (line.empty() ? "" : "; ") + words; };
        auto join = [](const std::vector<std::string>& names) {
            std::string joined;
            for (const std::string& name : names) joined += (joined.empty() ? "\"" : ", \"") + name + "\"";
            return joined;
        };
        if (!unread.empty()) add("members it does not read were passed over (" + join(unread) + ")");
        if (!members.empty()) add("members too large or too deep for the read were left out (" + join(members) + ")");
        if (users > 0) add(StrFormat("%zu friends past what the read holds were left out", users));
        if (damaged) add("what follows the damaged text was left out");
        if (outOfMemory) add("the memory left ended the read");
        return line;
    }
};

// The tree of the archive as the parser meets it. A value is placed in its
// parent as soon as it starts; a part left out is taken out of its parent
// and the text of the rest of it is passed over, counting only its nesting.
class BudgetedBuilder {
public:
    explicit BudgetedBuilder(CacheReadScope scope) : mScope(scope) {}

    Json document;
    LeftOut leftOut;
    bool notACache = false;

    bool null() { return Scalar(nullptr, 0); }
    bool boolean(bool value) { return Scalar(value, 0); }
    bool number_integer(Json::number_integer_t value) { return Scalar(value, 0); }
    bool number_unsigned(Json::number_unsigned_t value) { return Scalar(value, 0); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Scalar(value, 0); }
    bool string(Json::string_t& value) {
        const size_t bytes = kStringCost + value.size();
        return Scalar(std::move(value), bytes);
    }
    bool binary(Json::binary_t&) { return false; }
    bool key(Json::string_t& name) {
        if (mPassing == 0) mKey = std::move(name);
        return true;
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        leftOut.damaged = true;
        return false;
    }

private:
    // A container being built, the key it stands under in an object, and
    // the budget spent before it.
    struct Unclosed {
        Json* value;
        std::string key;
        size_t spentBefore;
        size_t serverSpentBefore;
    };

    size_t Level() const { return mOpen.size(); }
    bool InObject() const { return !mOpen.empty() && mOpen.back().value->is_object(); }
    const std::string& Member() const { return mOpen[CacheLayout::kMemberLevel].key; }

    // Whether a value starting here is built at all: the document must be
    // an object, of which "root" alone is read, of whose members those the
    // cache reads.
    bool Wanted(bool container) {
        if (Level() == 0) {
            if (!container) notACache = true;
            return container;
        }
        if (Level() == 1) return container && mKey == CacheLayout::kRoot;
        if (Level() == CacheLayout::kMemberLevel && mOpen[1].value->is_object() &&
            CacheLayout::ReadMembers().count(mKey) == 0) {
            leftOut.Note(leftOut.unread, mKey);
            return false;
        }
        return true;
    }

    bool Scalar(Json value, size_t bytes) {
        if (mPassing > 0 || Level() == 0) {
            if (Level() == 0) notACache = true;
            return !notACache;
        }
        if (!Wanted(false) || !Afford(bytes + kSlotCost, false)) return true;
        Place(std::move(value));
        return true;
    }

    bool Open(Json value) {
        if (mPassing > 0) {
            ++mPassing;
            return true;
        }
        if (!Wanted(true)) {
            mPassing = 1;
            return !notACache;
        }
        if (Level() >= kMaxArchiveDepth) {
            LeaveOut(true, true);
            return true;
        }
        const Unclosed spent{nullptr, InObject() ? mKey : std::string(), mSpent, mServerSpent};
        if (Level() > 0 && !Afford(kContainerCost + kSlotCost, true)) return true;
        Json* placed = Place(std::move(value));
        mOpen.push_back({placed, spent.key, spent.spentBefore, spent.serverSpentBefore});
        return true;
    }

    bool Close() {
        if (mPassing > 0) {
            --mPassing;
            return true;
        }
        const Unclosed closed = mOpen.back();
        mOpen.pop_back();
        if (Level() == CacheLayout::kMemberLevel && closed.key == CacheLayout::kLocalUser) NotePlayer(*closed.value);
        // The player alone of the users: each other entry goes as soon as
        // it has been read whole, so one friend at a time is held.
        if (mScope == CacheReadScope::kPlayerAlone && InUserEntries() && !IsPlayer(*closed.value)) TakeOut(closed);
        return true;
    }

    // The value starting now, costing bytes, fits the budget; else the
    // part it belongs to is left out (and false).
    bool Afford(size_t bytes, bool container) {
        if (InObject()) bytes += kMemberCost + mKey.size();
        const bool server = Level() >= CacheLayout::kMemberLevel && CacheLayout::IsServerMember(MemberOf(Level()));
        const bool fits = mSpent + bytes <= kMaxCacheTreeBytes &&
                          (!server || mServerSpent + bytes <= kMaxServerDataTreeBytes || InPlayersEntry());
        if (!fits) {
            LeaveOut(container, false);
            return false;
        }
        mSpent += bytes;
        if (server) mServerSpent += bytes;
        return true;
    }

    // The member a value at this level belongs to.
    const std::string& MemberOf(size_t level) const { return level == CacheLayout::kMemberLevel ? mKey : Member(); }

    // Whether the innermost open container is the users' "$map" list.
    bool InUserEntries() const {
        return Level() == CacheLayout::kUserEntryLevel && Member() == CacheLayout::kUsers &&
               mOpen[3].key == CacheLayout::kMap && mOpen.back().value->is_array();
    }
    bool InPlayersEntry() const {
        return Level() > CacheLayout::kUserEntryLevel && Member() == CacheLayout::kUsers &&
               mOpen[3].key == CacheLayout::kMap && mOpen[3].value->is_array() &&
               IsPlayer(*mOpen[CacheLayout::kUserEntryLevel].value);
    }

    // Leaves out the part the value starting now belongs to: the entry of
    // the users' map it is in, else the member of the root; the rest of its
    // text is passed over. Nesting no writer gives, or the player's own
    // data, calls for the file to be kept; the server's data past its room
    // comes again.
    void LeaveOut(bool startsContainer, bool tooDeep) {
        const bool entry = Level() >= CacheLayout::kUserEntryLevel && Member() == CacheLayout::kUsers &&
                           mOpen[3].key == CacheLayout::kMap && mOpen[3].value->is_array();
        const size_t partLevel = entry ? CacheLayout::kUserEntryLevel : CacheLayout::kMemberLevel;
        if (entry) {
            ++leftOut.users;
            if (tooDeep || InPlayersEntry()) leftOut.keepFile = true;
        } else {
            const std::string& member = Level() == partLevel ? mKey : Member();
            leftOut.Note(leftOut.members, member);
            if (tooDeep || !CacheLayout::IsServerMember(member)) leftOut.keepFile = true;
        }
        mPassing = startsContainer ? 1 : 0;
        if (Level() <= partLevel) return;
        mPassing += Level() - partLevel;
        const Unclosed part = mOpen[partLevel];
        mOpen.resize(partLevel);
        TakeOut(part);
    }

    // Takes a value just built out of its parent (the innermost open
    // container, where it is the last) and returns the budget it took.
    void TakeOut(const Unclosed& part) {
        Json& parent = *mOpen.back().value;
        if (parent.is_object())
            parent.erase(part.key);
        else if (parent.is_array() && !parent.empty())
            parent.get_ref<Json::array_t&>().pop_back();
        mSpent = part.spentBefore;
        mServerSpent = part.serverSpentBefore;
    }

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

    void NotePlayer(const Json& player) {
        for (const char* name : {CacheLayout::kId, CacheLayout::kRef}) {
            if (std::optional<int32_t> id = JsonIntIf(JsonMember(player, name))) mPlayer = *id;
        }
    }
    bool IsPlayer(const Json& entry) const {
        if (!mPlayer || !entry.is_array() || entry.size() != 2) return false;
        for (const char* name : {CacheLayout::kId, CacheLayout::kRef}) {
            if (JsonIntIf(JsonMember(entry[1], name)) == mPlayer) return true;
        }
        return false;
    }

    CacheReadScope mScope;
    std::vector<Unclosed> mOpen;
    std::string mKey;
    size_t mPassing = 0; // containers open in text being passed over
    size_t mSpent = 0;
    size_t mServerSpent = 0;
    std::optional<int32_t> mPlayer;
};

template <typename Input>
CacheArchiveRead Read(Input&& input, CacheReadScope scope) {
    BudgetedBuilder builder(scope);
    bool whole = false;
    // What the parser held is freed as it unwinds; the tree built so far
    // stays, and the player's scope keeps what it holds.
    try {
        whole = Json::sax_parse(std::forward<Input>(input), &builder);
    } catch (const std::bad_alloc&) {
        builder.leftOut.outOfMemory = true;
    } catch (const Json::exception&) {
        builder.leftOut.damaged = true;
    }
    CacheArchiveRead read;
    read.outOfMemory = builder.leftOut.outOfMemory;
    read.leftOut = builder.leftOut.Line();
    read.keepFile = builder.leftOut.keepFile;
    if (builder.notACache || (!whole && scope == CacheReadScope::kWhole) || !builder.document.is_object())
        return read;
    read.archive = std::move(builder.document);
    return read;
}

} // namespace

CacheArchiveRead ReadCacheArchive(std::string_view text, CacheReadScope scope) { return Read(text, scope); }

CacheArchiveRead ReadCacheArchive(std::FILE* file, CacheReadScope scope) { return Read(file, scope); }

} // namespace Nuzo
