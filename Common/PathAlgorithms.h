#pragma once
// Path algorithms shared by the two utility sets. Nuzo paths separate with
// '/' only; NuzoCommon paths accept the backslash as well, pick one separator
// per call and recognise network-share prefixes. Both sets run the same
// steps, told once here and parameterised by PathStyle.

#include <string>
#include <sys/types.h>

namespace NuzoCommon {

enum class PathStyle {
    SlashOnly,        // '/' separates; a backslash is an ordinary character
    SlashOrBackslash, // both separate; the result uses one separator throughout
};

// Joins a relative path onto a base directory, resolving "." and ".."
// segments of the relative path. The part after the relative path's last
// separator is never resolved. A relative path with a drive letter (or, with
// SlashOrBackslash, a network prefix) is returned unchanged.
template <class Str>
Str JoinRelativePath(Str relative, Str base, PathStyle style);

// Creates every directory along the path, ignoring each result.
void CreateDirectoryChain(const std::string& path, PathStyle style, mode_t mode);

// ---------------------------------------------------------------------------

namespace detail {

template <class Char>
bool IsSeparator(Char c, PathStyle style) {
    return c == Char('/') || (style == PathStyle::SlashOrBackslash && c == Char('\\'));
}

template <class Str>
size_t FindFirstSeparator(const Str& text, PathStyle style) {
    for (size_t i = 0; i < text.size(); ++i)
        if (IsSeparator(text[i], style)) return i;
    return Str::npos;
}

// Start of the last segment of a base that ends in a separator: just after
// the nearest separator before the final one, or 0.
template <class Str>
size_t LastSegmentStart(const Str& base, PathStyle style) {
    for (size_t i = base.size() - 1; i-- > 0;)
        if (IsSeparator(base[i], style)) return i + 1;
    return 0;
}

// Moves a drive ("C:") or network share ("\\host\share") prefix of the base
// into drive.
template <class Str>
void SplitDrive(Str& base, Str& drive, typename Str::value_type separator, PathStyle style) {
    using Char = typename Str::value_type;
    if (base.size() >= 2 && base[1] == Char(':')) {
        drive = base.substr(0, 2);
        base.erase(0, 2);
        return;
    }
    if (style != PathStyle::SlashOrBackslash || base.size() < 2 || base[0] != separator || base[1] != separator)
        return;
    const size_t afterHost = base.find(separator, 2);
    if (afterHost == Str::npos) return;
    const size_t afterShare = base.find(separator, afterHost + 1);
    if (afterShare == Str::npos) return;
    drive = base.substr(0, afterShare);
    base.erase(0, afterShare);
}

template <class Str>
typename Str::value_type ChooseSeparator(const Str& relative, const Str& base, PathStyle style) {
    using Char = typename Str::value_type;
    if (style == PathStyle::SlashOrBackslash &&
        (relative.find(Char('\\')) != Str::npos || base.find(Char('\\')) != Str::npos))
        return Char('\\');
    return Char('/');
}

} // namespace detail

template <class Str>
Str JoinRelativePath(Str relative, Str base, PathStyle style) {
    using Char = typename Str::value_type;
    const Char separator = detail::ChooseSeparator(relative, base, style);
    if (relative.size() >= 2 && relative[1] == Char(':')) return relative;
    if (style == PathStyle::SlashOrBackslash && relative.size() >= 2 && relative[0] == separator &&
        relative[1] == separator)
        return relative;

    Str drive;
    detail::SplitDrive(base, drive, separator, style);
    if (!base.empty() && !detail::IsSeparator(base.back(), style)) base.push_back(separator);

    const Str parent{Char('.'), Char('.')};
    const Str current{Char('.')};
    while (!base.empty()) {
        const size_t end = detail::FindFirstSeparator(relative, style);
        if (end == Str::npos) break;
        const Str segment = relative.substr(0, end);
        relative.erase(0, end + 1);
        if (segment == parent) {
            const size_t start = detail::LastSegmentStart(base, style);
            if (base.compare(start, base.size() - 1 - start, parent) == 0) {
                base += parent;
                base.push_back(separator);
            } else {
                base.erase(start);
            }
        } else if (segment.empty()) {
            base = Str(1, separator);
        } else if (segment != current) {
            base += segment;
            base.push_back(separator);
        }
    }

    Str joined = drive + base + relative;
    if (style == PathStyle::SlashOrBackslash)
        for (Char& c : joined)
            if (detail::IsSeparator(c, style)) c = separator;
    return joined;
}

} // namespace NuzoCommon
