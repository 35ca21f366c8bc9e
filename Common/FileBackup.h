#pragma once
// A file the program cannot read or does not recognise is the player's data
// all the same: before anything is written in its place, it is moved aside
// under a dated name beside it and kept.

#include <string>

namespace NuzoCommon {

// Renames the file (whatever is at the path) to "<path>.unreadable-<date>-<time>"
// (with a counter when that name is taken) and returns the new path; empty
// when nothing is there or the rename failed.
std::string MoveAsideAsBackup(const std::string& path);

// Puts a file moved aside back at path, where its owner reads it again,
// unless something is at path by now (that is never replaced); false when
// it stays aside.
bool PutBackFromBackup(const std::string& backup, const std::string& path);

} // namespace NuzoCommon
