#pragma once
// Text helpers for requests to the game server and the social network.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Nuzo {

// Percent-encodes every byte except the unreserved characters (letters,
// digits, "-", ".", "_", "~"), so one key or value can never split a query
// or a form body.
std::string PercentEncode(const std::string& text);
// Decodes "%XX" sequences and "+" as a blank (form bodies); none when a "%"
// is not followed by two hexadecimal digits.
std::optional<std::string> PercentDecode(const std::string& text);

// "key=value&key=value" with every key and value percent-encoded.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// Lower-case hexadecimal MD5 digest of the bytes (32 characters).
std::string Md5Hex(const std::string& bytes);

// Standard Base64 with padding.
std::string Base64Encode(const std::string& bytes);
// None when the text is not Base64.
std::optional<std::string> Base64Decode(const std::string& text);

} // namespace Nuzo
