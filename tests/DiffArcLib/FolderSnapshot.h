#pragma once
// Every file under a folder with its content, keyed by its path relative to
// the folder (folders end with '/'), so a test can say a folder was left
// exactly as it was, or name what changed.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace ZrTest {

using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot SnapshotOf(const std::string& folder) {
    FolderSnapshot snapshot;
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) return snapshot;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = std::filesystem::relative(item.path(), folder).string();
        if (item.is_directory()) {
            snapshot[relative + "/"] = "";
            continue;
        }
        std::ifstream in(item.path(), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        snapshot[relative] = content.str();
    }
    return snapshot;
}

} // namespace ZrTest
