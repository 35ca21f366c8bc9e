#pragma once
// Decoding of the XML character entities the system's texts use.

#include <string>

namespace Nuzo {

// Replaces "&name;" by one character: lt, amp, gt, quot, apos, nbsp (a plain
// space), cr (a line feed). Names are case-sensitive; any other name,
// numeric references and the empty name included, gives a single '&'. A '&'
// with no ';' anywhere after it stays as it is.
std::wstring XMLDecodeString(const std::wstring& text);

} // namespace Nuzo
