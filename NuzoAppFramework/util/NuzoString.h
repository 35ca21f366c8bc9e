#pragma once
// The display string type: a wide string of 32-bit characters, one Unicode
// code point each. Identifiers, paths and file names stay narrow.

#include <string>

namespace Nuzo {

using NuzoString = std::wstring;

} // namespace Nuzo
