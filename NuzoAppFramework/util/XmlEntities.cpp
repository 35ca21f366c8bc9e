#include "NuzoAppFramework/util/XmlEntities.h"

#include <string_view>

namespace Nuzo {

namespace {

struct NamedEntity {
    std::wstring_view name;
    wchar_t character;
};

constexpr NamedEntity kEntities[] = {
    {L"lt", L'<'},   {L"amp", L'&'},  {L"gt", L'>'}, {L"quot", L'"'},
    {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'},
};

wchar_t EntityCharacter(std::wstring_view name) {
    for (const NamedEntity& entity : kEntities)
        if (name == entity.name) return entity.character;
    return L'&';
}

} // namespace

std::wstring XMLDecodeString(const std::wstring& text) {
    std::wstring decoded;
    decoded.reserve(text.size());
    // The first ';' at or after the '&' being decoded: looked for again only
    // once passed, so that a long run of '&' costs one pass, not one each.
    size_t semicolon = text.find(L';');
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            decoded.push_back(text[i]);
            continue;
        }
        if (semicolon != std::wstring::npos && semicolon < i) semicolon = text.find(L';', i);
        if (semicolon == std::wstring::npos) {
            decoded.push_back(L'&');
            continue;
        }
        decoded.push_back(EntityCharacter(std::wstring_view(text).substr(i + 1, semicolon - i - 1)));
        i = semicolon;
    }
    return decoded;
}

} // namespace Nuzo
