#pragma once
// One running program to a Documents folder. Each copy saves what it holds
// in memory over the folder's files, so two copies on one folder erase what
// the other saved (earnings waiting for the server, a game in progress, the
// statistics), and the second one's start rotates the first one's log under
// it. The program therefore takes an exclusive lock on the folder itself
// before it reads or writes anything there, and keeps it until it ends.
//
// The lock is flock(2) on the folder's own descriptor: it names the folder
// however it is reached (a link, "./", a bind mount), needs no file in it
// (a read-only folder is locked as well), is never inherited by the
// programs the game starts (the descriptor is close-on-exec) and ends with
// the process, however it ends.

#include <string>
#include <sys/types.h>

namespace Nuzo {

struct DocumentsFolderLock {
    enum class Outcome {
        // This process holds the folder until it ends.
        Held,
        // Another process holds it; holder is its process id when the
        // kernel's table of locks shows it, else 0.
        InUse,
        // The folder cannot be locked (it may not be read, or its file
        // system has no locks): reason says why. The program goes on
        // without the lock.
        NotLockable,
    };
    Outcome outcome = Outcome::NotLockable;
    pid_t holder = 0;
    std::string reason;
    // The folder's descriptor that holds the lock (Held only; else -1).
    int descriptor = -1;
};

// Takes the lock on the folder at path, held as long as the descriptor is
// open: the program never closes it but to give up a folder it no longer
// writes to (HeldDocumentsFolder.h).
DocumentsFolderLock LockDocumentsFolder(const std::string& path);

// The line that refuses a second start on a folder in use, without the
// program's name.
std::string DocumentsFolderInUseMessage(const std::string& path, pid_t holder);

// A refused lock's warning, without the program's name.
std::string DocumentsFolderNotLockedWarning(const std::string& path, const std::string& reason);

} // namespace Nuzo
