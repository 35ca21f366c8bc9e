#pragma once
// Saves of the application's own files (the profile, the preferences, the
// online cache, the store's queue, saved games) that fail are said where a
// player or a developer looks: on standard error and in the log, naming the
// file and the system's reason, in words that are true when they are said.
//
// While the program runs, a later save point exists (a game, a leaderboard
// update, the background, the exit): a file's first failure says that the
// file keeps what it held and the changes wait in memory; the file then stays
// silent while its saves keep failing (a save at every change must not fill
// the log); once a save of it succeeds the log says so, and its next failure
// is said again.
//
// When the changes are given up, that is said with what is lost: a new game
// that replaces a saved game that could not be written (GiveUpUnsaved), and
// the end of the program with a file still unsaved (BeginLastSaves, then
// SayWhatIsLost). Each saver tells, with every save, what it would keep that
// the file does not hold yet, in a player's words.
//
// Any thread may save.

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

namespace Nuzo {

// What a save keeps when its saver says nothing more precise.
inline constexpr const char* kUnsavedChanges = "its changes since it was last saved";

// Replaces the file with the bytes atomically (Common/AtomicFile.h: a failed
// save leaves the previous file whole) and says a failure as above; false
// when the file was not written. A Documents folder that refuses writes
// (DocumentsFolderGuard.h) fails the save with its reason. unsaved names,
// in a player's words, what the bytes hold that the file does not ("the
// classic game in progress (level 2, 1,350 points)"); empty when they hold
// nothing new. A refused write of exactly the bytes the file holds loses
// nothing: a first such failure is not said, and a file whose earlier
// changes were waiting is then said to lose nothing.
bool SaveOwnFile(const std::string& path, const void* data, size_t size, mode_t mode = 0600,
                 const std::string& unsaved = kUnsavedChanges);

// A save whose bytes could not even be made (no memory for them, or more
// than the file may hold): said as a write that failed for the reason,
// with what it would have kept.
void SayUnsavedFile(const std::string& path, const std::string& reason, const std::string& unsaved);

// The program is ending: the saves from here on are its last, and nothing
// later would take what they fail to write. Their failures wait for
// SayWhatIsLost, which says them with what is lost.
void BeginLastSaves();

// After the last saves: each file whose last save failed is said once, on
// standard error and in the log, with the reason and what is lost. A save
// that fails after this says its loss at once.
void SayWhatIsLost();

// The changes of a file whose last save failed will not be saved: why says
// what replaces them ("a new game replaces the one it was to keep"). Says,
// on standard error and in the log, the file, the reason and what is lost,
// and forgets the file; nothing when its last save did not fail. Returns
// what it said (without the program's name), for the screen to say too.
std::string GiveUpUnsaved(const std::string& path, const std::string& why);

// What a file whose last save failed is waiting to keep: the system's
// reason and, in a player's words, what the file lacks.
struct UnsavedChanges {
    std::string reason;
    std::string unsaved;
};
// Nothing when the file's last save did not fail or it lacks nothing.
std::optional<UnsavedChanges> FindUnsaved(const std::string& path);

// The file's changes are not wanted any more (a finished game's saved game
// is removed): its failure is forgotten without a word.
void ForgetUnsaved(const std::string& path);

// A new run of the application: no file failing, saves said as in a running
// program. (The program makes one application; tests make many.)
void ResetSaveFailures();

} // namespace Nuzo
