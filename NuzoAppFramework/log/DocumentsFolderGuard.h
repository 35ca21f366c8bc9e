#pragma once
// A running program writes only into the Documents folder it holds. The
// folder's path may come to name another folder while the game runs (the
// folder renamed or deleted and made again, a backup restored under a game
// left minimised), and that one may be another running copy's: a save there
// would erase what that copy saved. So before anything is made, replaced or
// removed in the Documents folder, the program asks its guard, which makes
// sure the path still names the folder it holds, takes a folder that has
// come in its place when no other copy has used it, and otherwise refuses.
//
// The program (platform/main) provides the guard; without one, as in tests
// of the framework's parts, every write goes on.

#include <string>

namespace Nuzo {

// The guard's answer before a write.
struct DocumentsFolderCheck {
    // Empty when the write may go on; else why not, in a player's words.
    std::string refusal;
    // When the folder now at the path came in place of the one held and is
    // held from now on, that, in words for the log: what stays open in the
    // old one (the log) moves to it.
    std::string replacedFolderTaken;
};

class DocumentsFolderGuard {
public:
    virtual ~DocumentsFolderGuard() = default;
    // Before a file or folder at path is made, replaced or removed. Paths
    // outside the Documents folder always pass. Any thread.
    virtual DocumentsFolderCheck BeforeWritingAt(const std::string& path) = 0;
};

// The program's guard (not owned) for the rest of the run; null: none.
// Set before the threads that write start.
void SetDocumentsFolderGuard(DocumentsFolderGuard* guard);

// Empty when the program may write at path now; else why not. When the
// guard has just taken a folder that replaced the held one, the log goes on
// in it.
std::string RefusalToWriteAt(const std::string& path);

// Removes a file of the program's own (a finished game's saved game, an
// ended session) unless the folder refuses writes: true when nothing is at
// the path any more, also when nothing was there.
bool RemoveOwnFile(const std::string& path);

} // namespace Nuzo
