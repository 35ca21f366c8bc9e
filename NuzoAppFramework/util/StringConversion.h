#pragma once
// Conversions between narrow strings and the wide display strings of the
// Nuzo set. Narrow to wide is byte by byte; wide to narrow follows the C
// locale and gives up on the whole text at a character above 255.

#include "NuzoAppFramework/util/NuzoString.h"

#include <string>

namespace Nuzo {

// Every byte, read as 0 to 255, becomes the character of the same value,
// over the whole length.
std::wstring StringToWString(const std::string& text);
NuzoString StringToNuzoString(const std::string& text);
NuzoString ToNuzoString(const std::string& text);
NuzoString WStringToNuzoString(const std::wstring& text);

// The text up to its first zero character, each character 0 to 255 as the
// byte of the same value. Any character above 255 (or negative) makes the
// whole result empty.
std::string WStringToString(const std::wstring& text);
std::string ToString(const NuzoString& text);
std::string NuzoStringToString(const NuzoString& text);

// Bytes for messages on standard output: characters up to 255 as themselves,
// any other as '?', so a message is never lost to one odd character.
std::string NarrowForMessage(const std::wstring& text);

} // namespace Nuzo
