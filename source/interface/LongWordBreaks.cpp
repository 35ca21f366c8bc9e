/*
 * Copies the text with its white space unchanged and puts line breaks into words wider than the
 * given width.
 */
#include "source/interface/LongWordBreaks.h"

#include <cwctype>

#include "NuzoAppFramework/graphics/Font.h"

namespace Nuzo {

std::wstring BreakWordsWiderThan(const std::wstring& text, Font& font, int width) {
    std::wstring out;
    size_t i = 0;
    while (i < text.size()) {
        if (std::iswspace(static_cast<wint_t>(text[i]))) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && !std::iswspace(static_cast<wint_t>(text[end]))) ++end;
        std::wstring word = text.substr(i, end - i);
        while (font.StringWidth(word) > width) {
            // Starts at 1 so that a character too wide by itself is still taken and the word gets
            // shorter.
            size_t fits = 1;
            while (fits < word.size() && font.StringWidth(word.substr(0, fits + 1)) <= width) ++fits;
            // Prefers to cut behind the last slash that fits: if 5 characters fit, ab/cdef becomes
            // ab/ and cdef.
            const size_t slash = word.rfind(L'/', fits - 1);
            const size_t cut = slash != std::wstring::npos && slash > 0 ? slash + 1 : fits;
            out += word.substr(0, cut) + L'\n';
            word.erase(0, cut);
        }
        out += word;
        i = end;
    }
    return out;
}

} // namespace Nuzo
