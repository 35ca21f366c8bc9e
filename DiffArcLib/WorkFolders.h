#pragma once
// Folder moves shared by the package applier and the content update: private
// work folders made with mkdtemp, removal of whole trees without following
// links, and replacing a folder by a complete sibling through rename, so a
// reader never sees a half-written folder and no file of the old one stays.

#include <optional>
#include <string>

namespace DiffArchive {

// A new, empty folder (mode 0700) inside the parent, named prefix and six
// random characters; nothing when it cannot be made.
std::optional<std::string> MakeWorkFolder(const std::string& parent, const std::string& prefix);

// Removes the folder and everything in it; a symbolic link is removed as a
// link. True when nothing is left at the path (also when nothing was there).
bool RemoveTree(const std::string& path);

// Puts the complete folder in the place of the target (which may be
// missing): the two are exchanged by one rename where the file system allows
// it, and the old content is removed. The complete folder's path is gone
// afterwards. False, with the target as it was, when the rename fails.
bool ReplaceFolder(const std::string& target, const std::string& complete);

// True when a folder (not a link to one) exists at the path.
bool IsFolder(const std::string& path);
// True when anything (a link included) exists at the path.
bool PathExists(const std::string& path);

// The path without trailing '/' characters (the root stays "/").
std::string WithoutTrailingSlash(std::string path);

} // namespace DiffArchive
