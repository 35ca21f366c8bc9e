#pragma once
// The folders and files the program is pointed at on its command line:
// the Documents folder, the bundle, the screenshot folder and the headless
// script. Each
// is checked before the run, so that a bad path fails at once with a clear
// message instead of hanging, writing elsewhere or failing after the run.

#include <cstddef>
#include <string>

namespace Nuzo {

// Makes the Documents folder when it is missing: private (0700) to the
// player. An existing folder keeps its mode; when others may write to it,
// warning says so. False with error set when it cannot be made, or when a
// file or a link to nothing stands in its place.
bool PrepareDocumentsFolder(const std::string& path, std::string& warning, std::string& error);

// Whether the bundle folder holds its resource manifest (manifestName) as a
// regular file this process can read; false with error saying what is wrong
// with the folder or the file. Without the manifest the game loads nothing.
bool CheckBundleFolder(const std::string& bundleDir, const std::string& manifestName, std::string& error);

// Makes the screenshot folder when it is missing. An empty path is refused.
bool PrepareShotsFolder(const std::string& path, std::string& error);

// Whether the window's screenshot can be written at path as the run ends:
// its folder is there and may be written to, and no folder stands at path.
// Checked before the run, so that a bad path fails at once instead of after
// the whole run; false with error naming the path and the reason.
bool CheckWindowShotPath(const std::string& path, std::string& error);

// The largest script the headless shell reads.
constexpr size_t kMaxScriptBytes = size_t{1} << 20;

// Reads the script: only a regular file of at most kMaxScriptBytes.
bool ReadScriptText(const std::string& path, std::string& text, std::string& error);

// The text with control characters written as \n, \t or \xHH, so that a
// message quoting outside input cannot steer the terminal.
std::string EscapeControlCharacters(const std::string& text);

} // namespace Nuzo
