/*
 * Splits paths and builds alpha image names by text search alone, without touching the file
 * system; one separator rule decides both whether a dot starts an extension and where the file
 * name begins.
 */
#include "ImageLib/ImagePaths.h"

#include <algorithm>

namespace ImageLib {

namespace {

std::size_t SeparatorPosition(const std::string& path) {
    const std::size_t backslash = path.rfind('\\');
    const std::size_t slash = path.rfind('/');
    if (backslash == std::string::npos)
        return slash;
    if (slash == std::string::npos)
        return backslash;
    // For "a/b\c.tga" this gives 1, so the file name starts at "b\c.tga".
    return std::min(backslash, slash);
}

} // namespace

SplitPath SplitExtension(const std::string& path) {
    const std::size_t separator = SeparatorPosition(path);
    const std::size_t dot = path.rfind('.');
    // A dot before the separator belongs to a folder: "a.b/c" has no extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return {path, ""};
    return {path.substr(0, dot), path.substr(dot)};
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Sizes are compared first, because std::equal would otherwise read past the end of a shorter
    // b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

std::size_t FileNameStart(const std::string& path) {
    const std::size_t separator = SeparatorPosition(path);
    return separator == std::string::npos ? 0 : separator + 1;
}

std::string FirstAlphaImageName(const std::string& path) {
    const std::size_t start = FileNameStart(path);
    // "dir/pic" becomes "dir/_pic".
    return path.substr(0, start) + "_" + path.substr(start);
}

std::string SecondAlphaImageName(const std::string& path) { return path + "_"; }

} // namespace ImageLib
