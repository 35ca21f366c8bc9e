/*
 * Copies a text from left to right and puts kHidden in place of the values of sensitive keys.
 * Redact copies each run of key characters whole and looks it up by exact spelling in
 * kSensitiveKeys. After a match it skips a form value behind '=' or a JSON value behind a colon,
 * then goes on with the character that ended the value.
 */
#include "NetText/Redaction.h"

#include <array>
#include <string_view>

namespace Nuzo {

namespace {

constexpr std::string_view kHidden = "[hidden]";

// Keys whose values are credentials; matched as whole keys.
constexpr std::array<std::string_view, 9> kSensitiveKeys = {
    "oauth_token", "access_token", "accessToken", "receipt", "receipt_blob",
    "receiptBlob", "api_key", "apiKey", "secret",
};

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsSensitive(std::string_view key) {
    for (std::string_view candidate : kSensitiveKeys) {
        if (candidate == key) return true;
    }
    return false;
}

bool EndsFormValue(char c) {
    return c == '&' || c == '"' || c == '\'' || c == ',' || c == ';' || c == '#' || c == ' ' || c == '\n' ||
           c == '\r' || c == '\t' || c == ')' || c == '>';
}

// Where a JSON string value that starts after its opening quote ends.
size_t JsonStringEnd(const std::string& text, size_t from) {
    // A backslash takes the next character with it, so an escaped quote does not end the value.
    // That step can pass the end of the text, which the return corrects.
    size_t i = from;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    return i < text.size() ? i : text.size();
}

} // namespace

std::string Redact(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (!IsKeyChar(text[i]) || (i > 0 && IsKeyChar(text[i - 1]))) {
            out += text[i++];
            continue;
        }
        size_t keyEnd = i;
        while (keyEnd < text.size() && IsKeyChar(text[keyEnd])) ++keyEnd;
        // The key is written before it is judged, so the output still shows which value was
        // hidden.
        out.append(text, i, keyEnd - i);
        bool sensitive = IsSensitive(std::string_view(text).substr(i, keyEnd - i));
        i = keyEnd;
        if (!sensitive) continue;
        if (i < text.size() && text[i] == '=') {
            out += '=';
            // The character that ends the value is left for the main loop to copy:
            // "secret=abc&x=1" becomes "secret=[hidden]&x=1".
            ++i;
            while (i < text.size() && !EndsFormValue(text[i])) ++i;
            out += kHidden;
            continue;
        }
        // JSON: "key" : "value" (the key's closing quote, a colon, blanks).
        size_t j = i;
        // j looks ahead while i stays at the key's end; if no colon follows, nothing is lost and
        // the main loop copies the text as usual.
        if (j < text.size() && text[j] == '"') ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j >= text.size() || text[j] != ':') continue;
        ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        if (j < text.size() && text[j] == '"') {
            // Everything up to the opening quote is copied, and i then stops on the closing quote,
            // so the JSON keeps both quotes around "[hidden]".
            out.append(text, i, j + 1 - i);
            size_t end = JsonStringEnd(text, j + 1);
            out += kHidden;
            i = end;
        } else if (j < text.size() && text[j] != '{' && text[j] != '[') {
            // A bare value such as a number ends at a comma, a closing bracket or brace, or a line
            // break.
            out.append(text, i, j - i);
            while (j < text.size() && text[j] != ',' && text[j] != '}' && text[j] != ']' && text[j] != '\n') ++j;
            out += kHidden;
            i = j;
        }
    }
    return out;
}

} // namespace Nuzo
