#pragma once
// How the loader splits a path and names the separate alpha image.

#include <string>

namespace ImageLib {

struct SplitPath {
    std::string base;      // the path without the extension
    std::string extension; // from the last '.' on, dot included; empty when none
};

// The separator is the last '\' or '/' (the earlier of the two when both
// occur); the extension is the text from the last '.' when that lies after the
// separator.
SplitPath SplitExtension(const std::string& path);

// Whether two texts are equal when ASCII letters are compared without case
// (the plain C locale, whatever locale the process has set).
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// Where the path's file name starts: just after the separator, or 0.
std::size_t FileNameStart(const std::string& path);

// The two names tried for the alpha image of path, in order: "_" before the
// file name, then "_" after the whole path.
std::string FirstAlphaImageName(const std::string& path);
std::string SecondAlphaImageName(const std::string& path);

} // namespace ImageLib
