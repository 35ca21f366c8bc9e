#pragma once
// Path functions of the NuzoCommon set, used by the file emulation layer and
// the content update. Both the backslash and '/' separate; wide paths reach
// the file system as UTF-8.

#include <string>

namespace NuzoCommon {

// The text before the later of the last backslash and the last '/'; empty
// when there is neither. The separator itself is never kept.
std::wstring GetFileDir(const std::wstring& path);

// Creates every directory along the path with mode 0700. Always true: a
// failed creation shows later, when a file in it cannot be written.
bool MkDir(const std::string& path);
bool MkDir(const std::wstring& path);

// Joins a relative path onto a base directory (see JoinRelativePath). The
// separator is the backslash when either argument holds one, else '/', and
// every separator of the result is rewritten to it.
std::string GetPathFrom(const std::string& relative, const std::string& base);
std::wstring GetPathFrom(const std::wstring& relative, const std::wstring& base);

} // namespace NuzoCommon
