#pragma once
// The value forms of the resource manifest's attributes, read from the wide
// text the XML reader delivers, and the splitting of a font's tag list.

#include "NuzoAppFramework/util/StringConversion.h"

#include <string>
#include <vector>

namespace Nuzo {

// A base-10 integer: leading white space and a sign allowed, reading stops
// at the first other character, no digits give 0. Values beyond int are
// held at its limits.
int ManifestDecimal(const std::wstring& text);
// One decimal at the start and one more after every ','.
std::vector<int> ManifestDecimalList(const std::wstring& text);
// The C library's "%lx", "%lf" and "%d" scans: false, with the value left
// alone, when the text does not scan.
bool ScanManifestHex(const std::wstring& text, int* value);
bool ScanManifestDouble(const std::wstring& text, double* value);
bool ScanManifestInt(const std::wstring& text, int* value);

// The pieces of a tag list cut at commas, blanks, carriage returns, line
// feeds and tabs, empty pieces dropped; any length.
std::vector<std::string> SplitFontTags(const std::string& tags);

} // namespace Nuzo
