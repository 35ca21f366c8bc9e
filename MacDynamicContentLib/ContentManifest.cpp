/*
 * Turns the text of a downloaded index into local file names. LooksLikeManifest tells markup from
 * plain text, ReadManifestURIs collects the addresses, and ResourceFileName holds each one to the
 * root and reduces it to its last segment. The segment check keeps separators and parent
 * references out of a name that the caller appends to its folder path.
 */
#include "MacDynamicContentLib/ContentManifest.h"

#include "Common/CommonConversions.h"
#include "NuzoAppFramework/text/XMLParser.h"

namespace DynamicContent {

namespace {

constexpr const char* kBlank = " \t\r\n";

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool IsPlainSegment(const std::string& segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
        if (!IsNameCharacter(c)) return false;
    return true;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return std::string();
    // The last search cannot fail once the first has found a character. For " a b " first is 1 and
    // last is 3, so three characters are kept.
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

} // namespace

bool LooksLikeManifest(const std::string& body) {
    size_t first = body.find_first_not_of(kBlank);
    // A UTF-8 byte-order mark may come first.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) first = body.find_first_not_of(kBlank, 3);
    return first != std::string::npos && body[first] == '<';
}

bool ReadManifestURIs(const std::string& body, std::vector<std::string>* uris) {
    Nuzo::XMLParser parser;
    parser.SetStringSource(NuzoCommon::UTF8StringToWString(body));
    Nuzo::XMLElement element;
    bool inURI = false;
    std::wstring text;
    while (parser.NextElement(&element)) {
        if (element.mKind == Nuzo::XMLElement::KIND_START_TAG && element.mContent == L"URI") {
            inURI = true;
            text.clear();
        } else if (element.mKind == Nuzo::XMLElement::KIND_TEXT && inURI) {
            // Appended rather than assigned, so text that arrives in several pieces within one
            // element is joined before it is trimmed.
            text += element.mContent;
        } else if (element.mKind == Nuzo::XMLElement::KIND_END_TAG && element.mContent == L"URI" && inURI) {
            uris->push_back(Trimmed(NuzoCommon::WStringToUTF8String(text)));
            inURI = false;
        }
    }
    // An element still open at the end also counts as a failure. The list may already hold
    // addresses when this returns false, so the caller must then disregard it.
    return !parser.HasFailed() && !inURI;
}

std::optional<std::string> ResourceFileName(const std::string& uri, const std::string& root) {
    // The size test asks for at least one character after the root.
    if (root.empty() || root.back() != '/' || uri.size() <= root.size() || uri.compare(0, root.size(), root) != 0)
        return std::nullopt;
    size_t start = root.size();
    std::string segment;
    while (true) {
        const size_t slash = uri.find('/', start);
        segment = uri.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!IsPlainSegment(segment)) return std::nullopt;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (segment[0] == '.') return std::nullopt;
    return segment;
}

} // namespace DynamicContent
