#include "NuzoAppFramework/util/XmlEntities.h"

namespace Nuzo {

namespace {

struct NamedEntity {
    const wchar_t* name;
    wchar_t character;
};

constexpr NamedEntity kEntities[] = {
    {L"lt", L'<'},   {L"amp", L'&'},  {L"gt", L'>'}, {L"quot", L'"'},
    {L"apos", L'\''}, {L"nbsp", L' '}, {L"cr", L'\n'},
};

wchar_t EntityCharacter(const std::wstring& name) {
    for (const NamedEntity& entity : kEntities)
        if (name == entity.name) return entity.character;
    return L'&';
}

} // namespace

std::wstring XMLDecodeString(const std::wstring& text) {
    std::wstring decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'&') {
            decoded.push_back(text[i]);
            continue;
        }
        const size_t end = text.find(L';', i);
        if (end == std::wstring::npos) {
            decoded.push_back(L'&');
            continue;
        }
        decoded.push_back(EntityCharacter(text.substr(i + 1, end - i - 1)));
        i = end;
    }
    return decoded;
}

} // namespace Nuzo
