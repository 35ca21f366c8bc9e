#pragma once
// A Documents folder replaced under a running copy as a player does it: the
// folder renamed or deleted, then a backup copied or moved in its place (or
// nothing), while a window copy idles on the main menu. For the tests that
// run the real program on such a folder.

#include <chrono>
#include <map>
#include <string>

#include "tests/support/ChildProgram.h"

namespace ZrTest {

// A start and the menu, in the sanitizer tree on a busy machine, take a
// fraction of this: only a hang reaches it.
inline constexpr auto kReplacedFolderRunLimit = std::chrono::minutes(4);

// What becomes of the held folder, and what comes in its place.
enum class OldFolder { Renamed, Deleted };
enum class InItsPlace { BackupCopied, BackupMoved, Nothing };

// The old folder's path once renamed.
inline std::string RenamedPath(const std::string& folder) { return folder + ".old"; }

// Backs the folder up beside it (cp -a), then replaces it: renamed to
// RenamedPath or deleted, and the backup copied (cp -a) or moved (mv) to
// its path, or nothing there. Test failures say what failed.
void ReplaceFolder(const std::string& folder, OldFolder old, InItsPlace replacement);

// The file's bytes; empty when it cannot be read.
std::string FileText(const std::string& path);

// Every file under the folder with its bytes, also while a program writes
// there (a file gone meanwhile is left out).
using FolderFiles = std::map<std::string, std::string>;
FolderFiles FilesUnder(const std::string& folder);
// The names of the files added, removed or changed from before to after,
// one a line; empty when none.
std::string ChangedFiles(const FolderFiles& before, const FolderFiles& after);

// Waits until the copy's log in the folder says the main menu is up; false,
// with the copy's error so far, when it ended or the limit came first.
::testing::AssertionResult OnTheMainMenu(ChildProgram& copy, const std::string& folder);

} // namespace ZrTest
