#pragma once
// Tolerant readers of server and social-network JSON. A reply is outside
// input: a key may be missing, null or of another kind. Every reader here
// takes a possibly-null value and gives the caller's default for anything
// it cannot use, so no reply can throw out of the code that reads it.
//
// - integers: from a number or a text holding a decimal number, when it
//   fits the result's range (a fraction is cut off);
// - text: only from a string;
// - flags: from a boolean or a number (non-zero is true).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Nuzo {

using Json = nlohmann::json;

// Every JSON the game reads is nested at most this deep. Copying, dumping
// and comparing a value recurse once per level, so a reply or a file nested
// deeper would end the program on the stack's limit; it is refused instead.
inline constexpr size_t kMaxJsonDepth = 512;

// The length of the text's beginning that stays within the nesting bound:
// the whole length, or the offset of the bracket that opens one level too
// many (brackets inside strings do not count).
size_t JsonLengthWithinDepth(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// The parsed value, or none when the text is not JSON (or not UTF-8) or is
// nested deeper than maxDepth (the game's own files may allow a few levels
// more than a reply, see TurboCacheArchive.h).
std::optional<Json> ParseJson(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// The member of an object, or null when the value is not an object or lacks
// the key.
const Json* JsonMember(const Json* object, std::string_view key);
const Json* JsonMember(const Json& object, std::string_view key);
// A dotted key path ("scrapbook.scores") through nested objects.
const Json* JsonPath(const Json& object, std::string_view path);

bool JsonIsObject(const Json* value);
bool JsonIsArray(const Json* value);
bool JsonIsString(const Json* value);
bool JsonIsNumber(const Json* value);

std::optional<int64_t> JsonInt64If(const Json* value);
std::optional<uint64_t> JsonUInt64If(const Json* value);
std::optional<int32_t> JsonIntIf(const Json* value);
int32_t JsonInt(const Json* value, int32_t fallback = 0);
int64_t JsonInt64(const Json* value, int64_t fallback = 0);
uint64_t JsonUInt64(const Json* value, uint64_t fallback = 0);

std::optional<std::string> JsonTextIf(const Json* value);
std::string JsonText(const Json* value, const std::string& fallback = {});

bool JsonBool(const Json* value, bool fallback = false);

// Calls each for every element of the key path's array that is an object;
// nothing when the value is missing or not an array.
template <typename Fn>
void JsonForEachObject(const Json& object, std::string_view path, Fn each) {
    const Json* list = JsonPath(object, path);
    if (!JsonIsArray(list)) return;
    for (const Json& item : *list) {
        if (item.is_object()) each(item);
    }
}

} // namespace Nuzo
