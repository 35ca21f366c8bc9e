/*
 * Parses JSON text within a nesting bound and reads values out of it without throwing on a wrong
 * kind. ParseJson measures the depth first and only then runs the parser. JsonMember and JsonPath
 * walk to a value and return null when it is not there, and the typed readers accept that null, so
 * lookups and reads can be chained without checks between them. The pointers refer into the
 * caller's document and are valid only while it lives unchanged.
 */
#include "source/online/json/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Nuzo {

namespace {

// The whole text must be the number: "12x", " 12" and "1.5" give none, and so does a number too
// large for the type. A leading plus is skipped by hand because from_chars does not accept one.
template <typename Integer>
std::optional<Integer> ParseDecimal(const std::string& text) {
    Integer value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return value;
}

template <typename Integer>
std::optional<Integer> IntegerOf(const Json* value) {
    if (value == nullptr) return std::nullopt;
    using Limits = std::numeric_limits<Integer>;
    // This test comes first because the library's is_number_integer is also true for unsigned
    // values; one above the int64 range would be misread in the branch below.
    if (value->is_number_unsigned()) {
        uint64_t n = value->get<uint64_t>();
        if (n > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<Integer>(n);
    }
    if (value->is_number_integer()) {
        int64_t n = value->get<int64_t>();
        if constexpr (Limits::is_signed) {
            if (n < static_cast<int64_t>(Limits::min()) || n > static_cast<int64_t>(Limits::max())) return std::nullopt;
        } else {
            // A negative number has no unsigned counterpart, so it is refused instead of wrapping
            // round.
            if (n < 0) return std::nullopt;
        }
        return static_cast<Integer>(n);
    }
    if (value->is_number_float()) {
        double d = std::trunc(value->get<double>());
        // The upper test uses max + 1.0 with >= because the int64 maximum is not exact as a
        // double: it rounds to 2^63, which must be refused. For int32, 2147483647.9 is cut to
        // 2147483647 and passes, while 2147483648.0 does not. Infinity and NaN fail isfinite.
        if (!std::isfinite(d) || d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0)
            return std::nullopt;
        return static_cast<Integer>(d);
    }
    if (value->is_string()) return ParseDecimal<Integer>(value->get_ref<const std::string&>());
    return std::nullopt;
}

} // namespace

// Scans once without recursion, so the check itself cannot exhaust the stack. With maxDepth 1,
// "[[1]]" gives 1, the offset of the second bracket.
size_t JsonLengthWithinDepth(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is passed over, so a \" does not end the string and brackets
            // after it still do not count.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return text.size();
}

std::optional<Json> ParseJson(std::string_view text, size_t maxDepth) {
    if (JsonLengthWithinDepth(text, maxDepth) != text.size()) return std::nullopt;
    // With exceptions turned off, bad text comes back as a discarded value. The text "null" is
    // valid and returns a JSON null, not none.
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

const Json* JsonMember(const Json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

const Json* JsonMember(const Json& object, std::string_view key) { return JsonMember(&object, key); }

const Json* JsonPath(const Json& object, std::string_view path) {
    const Json* current = &object;
    while (current != nullptr) {
        // For "scrapbook.scores" the first pass looks up "scrapbook" and cuts it off with its dot;
        // the second finds no dot, looks up "scores" and stops. A missing step makes current null
        // and ends the loop.
        size_t dot = path.find('.');
        current = JsonMember(current, path.substr(0, dot));
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return current;
}

bool JsonIsObject(const Json* value) { return value != nullptr && value->is_object(); }
bool JsonIsArray(const Json* value) { return value != nullptr && value->is_array(); }
bool JsonIsString(const Json* value) { return value != nullptr && value->is_string(); }
bool JsonIsNumber(const Json* value) { return value != nullptr && value->is_number(); }

std::optional<int64_t> JsonInt64If(const Json* value) { return IntegerOf<int64_t>(value); }
std::optional<uint64_t> JsonUInt64If(const Json* value) { return IntegerOf<uint64_t>(value); }
std::optional<int32_t> JsonIntIf(const Json* value) { return IntegerOf<int32_t>(value); }

// The fallback also replaces a number that is out of range; nothing is clamped.
int32_t JsonInt(const Json* value, int32_t fallback) { return IntegerOf<int32_t>(value).value_or(fallback); }
int64_t JsonInt64(const Json* value, int64_t fallback) { return IntegerOf<int64_t>(value).value_or(fallback); }
uint64_t JsonUInt64(const Json* value, uint64_t fallback) { return IntegerOf<uint64_t>(value).value_or(fallback); }

std::optional<std::string> JsonTextIf(const Json* value) {
    if (!JsonIsString(value)) return std::nullopt;
    return value->get<std::string>();
}

std::string JsonText(const Json* value, const std::string& fallback) { return JsonTextIf(value).value_or(fallback); }

bool JsonBool(const Json* value, bool fallback) {
    if (value == nullptr) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0.0;
    // Texts are not interpreted, so the string "true" gives the fallback.
    return fallback;
}

} // namespace Nuzo
