#pragma once
// Path, file and folder helpers of the Nuzo set. Paths are narrow strings
// separated by '/' only.

#include <cstdint>
#include <string>

namespace Nuzo {

// The folder part: the text before the last '/', or up to and including it
// with keepSlash. Empty when the path holds no '/'.
std::string GetFileDir(const std::string& path, bool keepSlash = false);

// The text after the last '/'. With dropExtension, the last extension is
// removed unless its '.' lies in a folder name.
std::string GetFileName(const std::string& path, bool dropExtension = false);

// Without one trailing '/'.
std::string RemoveTrailingSlash(const std::string& path);
// Ending in '/'; an empty path stays empty.
std::string AddTrailingSlash(const std::string& path);

// The application data folder, set once at start-up before other threads
// run; kept ending in '/'. Empty until set.
void SetAppDataFolder(const std::string& folder);
const std::string& GetAppDataFolder();

// Creates every folder along the path (mode 01755 before the umask). Folders
// that exist are left alone; nothing is reported.
void MkDir(const std::string& path);

// Joins a relative path onto a base folder, resolving its "." and ".."
// segments; a relative path with a drive letter is returned unchanged.
std::string GetPathFrom(const std::string& relative, const std::string& base);

// Removes a file or an empty folder. True when it is gone, also when nothing
// was there.
bool DeleteFile(const char* path);

// Waits the given milliseconds.
void Sleep(uint32_t milliseconds);

} // namespace Nuzo
