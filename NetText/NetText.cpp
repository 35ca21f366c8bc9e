/*
 * Encodes bytes as percent escapes, Base64 or an MD5 digest in hexadecimal, and decodes the first
 * two. FormEncode sends each key and value through PercentEncode, so the '&' and '=' it adds
 * itself are the only bare ones in its result. The decoders return nullopt for malformed input
 * rather than a partial result, and the functions share nothing but constant tables and small
 * lookups.
 */
#include "NetText/NetText.h"

#include <openssl/evp.h>

#include <array>

namespace Nuzo {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '=' is not among the 64 digits and gives -1, so padding has to be recognised before this is
// called.
int Base64Value(char c) {
    for (int i = 0; i < 64; ++i) {
        if (kBase64Digits[i] == c) return i;
    }
    return -1;
}

} // namespace

std::string PercentEncode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // char may be signed; without the cast a byte above 127 could give a negative index into
        // kHexDigits.
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 15];
        }
    }
    return out;
}

std::optional<std::string> PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // PercentEncode writes a blank as "%20" and a plus sign as "%2B", so its output decodes
        // back unchanged although a bare '+' becomes a blank here.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // A '%' too close to the end gets -1 for the absent digit and fails like a wrong one.
            // "%4A" gives 4 * 16 + 10 = 74, the letter J.
            int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += PercentEncode(key);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::string Md5Hex(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // A failed digest returns an empty string, which callers can tell from the 32 characters of a
    // real one.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kLower[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kLower[digest[i] >> 4];
        out += kLower[digest[i] & 15];
    }
    return out;
}

std::string Base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts stop a negative char from being sign-extended over the bits of its
        // neighbours.
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) | uint8_t(bytes[i + 2]);
        out += kBase64Digits[(n >> 18) & 63];
        out += kBase64Digits[(n >> 12) & 63];
        out += kBase64Digits[(n >> 6) & 63];
        out += kBase64Digits[n & 63];
    }
    size_t left = bytes.size() - i;
    // One or two bytes are left over. The single byte "A" (0x41) gives n = 0x410000, digits 16 and
    // 16, and so "QQ==".
    if (left > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (left == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kBase64Digits[(n >> 18) & 63];
        out += kBase64Digits[(n >> 12) & 63];
        out += left == 2 ? kBase64Digits[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    // Empty text passes and decodes to an empty string; line breaks inside the text are refused by
    // the digit lookup.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            bool last = i + 4 == text.size();
            // '=' counts as padding just in the third and fourth place of the last group;
            // elsewhere it fails. Its zero bits fill n, and the padding count then drops the bytes
            // they made: "QQ==" yields one byte.
            if (c == '=' && last && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;   // data after padding
            values[k] = Base64Value(c);
            if (values[k] < 0) return std::nullopt;
        }
        uint32_t n = (uint32_t(values[0]) << 18) | (uint32_t(values[1]) << 12) | (uint32_t(values[2]) << 6) | uint32_t(values[3]);
        out += static_cast<char>((n >> 16) & 255);
        if (padding < 2) out += static_cast<char>((n >> 8) & 255);
        if (padding < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

} // namespace Nuzo
