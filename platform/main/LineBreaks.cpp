#include "platform/main/LineBreaks.h"

#include <algorithm>
#include <string_view>

namespace Nuzo {

namespace {

bool StartsACharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

size_t Columns(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsACharacter));
}

// The bytes of the text's first columns characters.
size_t BytesOfColumns(std::string_view text, size_t columns) {
    size_t bytes = 0;
    for (size_t seen = 0; bytes < text.size(); ++bytes) {
        if (StartsACharacter(text[bytes]) && seen++ == columns) break;
    }
    return bytes;
}

class LineFiller {
public:
    explicit LineFiller(size_t columns) : mColumns(std::max<size_t>(columns, 1)) {}

    // A word (empty between two spaces, which then stay two on a line).
    void Put(std::string_view word) {
        // A space at the line's end is where it breaks.
        if (word.empty() && Room() == 0) return;
        while (Columns(word) > Room()) {
            if (!OnAFreshLine() && Columns(word) <= mColumns) {
                mLines.emplace_back();
                continue;
            }
            const size_t cut = CutOfAWordWiderThanTheRoom(word);
            if (cut == 0) {
                mLines.emplace_back();
                continue;
            }
            Append(word.substr(0, cut));
            word.remove_prefix(cut);
            mLines.emplace_back();
        }
        Append(word);
    }

    std::vector<std::string> Lines() && { return std::move(mLines); }

private:
    bool OnAFreshLine() const { return mLines.back().empty(); }

    // What the line still takes, a space before the next word counted.
    size_t Room() const {
        if (OnAFreshLine()) return mColumns;
        const size_t used = Columns(mLines.back()) + 1;
        return used < mColumns ? mColumns - used : 0;
    }

    // How much of the word goes on this line: up to its last "/" that fits
    // (a slash of its own at the start gives no folder's name), else, on a
    // fresh line, all that fits; 0 to begin it on the next line.
    size_t CutOfAWordWiderThanTheRoom(std::string_view word) const {
        const std::string_view fits = word.substr(0, BytesOfColumns(word, Room()));
        const size_t slash = fits.rfind('/');
        if (slash != std::string_view::npos && slash > 0) return slash + 1;
        return OnAFreshLine() ? fits.size() : 0;
    }

    void Append(std::string_view piece) {
        if (!OnAFreshLine()) mLines.back() += ' ';
        mLines.back() += piece;
    }

    size_t mColumns;
    std::vector<std::string> mLines{1};
};

} // namespace

std::vector<std::string> BreakIntoLines(const std::string& text, size_t columns) {
    LineFiller filler(columns);
    std::string_view rest = text;
    for (;;) {
        const size_t space = rest.find(' ');
        filler.Put(rest.substr(0, space));
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return std::move(filler).Lines();
}

} // namespace Nuzo
