#pragma once
// The per-application preference store of the framework (PreferenceStore),
// kept in one small text file.
//
// Every Set that changes a value (or every batch of them) writes the whole
// file to a temporary name (mode 0600) and renames it over the old one, so a
// crash or a full disk never leaves half a file and a failed write keeps the
// previous file; a value set to what its key holds leaves the file alone.
// The store may hold a session token: it never logs or prints values.
//
// File format, one entry per line: <kind> <key-hex> <value>, where kind is
// "s" (UTF-8 text, hex), "i" (decimal integer) or "b" (bytes, hex). Hex keeps
// any key or value on one line without escaping rules.

#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "NuzoAppFramework/shell/PreferenceStore.h"

#include <map>
#include <set>
#include <string>

namespace Nuzo {

// What a store's file keeps, in a player's words, as a failed save names it,
// and the keys that are the program's own bookkeeping: a save that differs
// from the file only in those loses nothing a player would miss.
struct PreferenceWords {
    PreferenceWords(std::string keepsWords = kUnsavedChanges, std::set<std::string> bookkeepingKeys = {})
        : keeps(std::move(keepsWords)), bookkeeping(std::move(bookkeepingKeys)) {}
    PreferenceWords(const char* keepsWords) : PreferenceWords(std::string(keepsWords)) {}
    std::string keeps;
    std::set<std::string> bookkeeping;
};

// The application's own preference file: the volumes and the mute switch,
// beside "InProgress", the mark of a program that is running.
inline const PreferenceWords kApplicationSettingsWords{"the sound and music settings", {"InProgress"}};

class FilePreferenceStore : public PreferenceStore {
public:
    // The largest file and line the store reads: it holds a few short values.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;
    static constexpr size_t kMaxLineBytes = size_t{64} << 10;

    // Loads the file when it exists; a missing file gives an empty store. A
    // file that cannot be read (no regular file, a link, too large,
    // unreadable) is moved aside, so that the next write cannot replace it;
    // so is one with damaged or overlong lines, whose readable values are
    // kept and written back at once. words name what the file holds, for a
    // save that fails to say what waits or is lost.
    explicit FilePreferenceStore(std::string filePath, PreferenceWords words = {});

    const std::string& FilePath() const { return mFilePath; }
    // Where an unreadable file was moved at load; empty when none was.
    const std::string& MovedAsidePath() const override { return mMovedAsidePath; }

    // Between BeginBatch and EndBatch, Set and Remove change the values only;
    // EndBatch writes the file once (false when that write failed).
    void BeginBatch() override { ++mBatchDepth; }
    bool EndBatch() override;

    // The value of the key, or nullptr when there is none.
    const Value* Get(const std::string& key) const override;
    // Sets the value and writes the file at once; false when the file could
    // not be written (the value is kept in memory all the same). A value the
    // key already holds is no change: nothing is written for it.
    bool Set(const std::string& key, Value value) override;
    bool Remove(const std::string& key) override;

private:
    void Load();
    // Takes the value of one line; false when the line cannot be read.
    bool ReadLine(const std::string& line);
    bool Save();
    // What the values hold that the file does not, in the words given; empty
    // when they differ from it in bookkeeping keys at most.
    std::string UnsavedWords() const;

    bool Changed();

    std::string mFilePath;
    PreferenceWords mWords;
    std::string mMovedAsidePath;
    std::map<std::string, Value> mValues;
    // The values as the file holds them: last read or written.
    std::map<std::string, Value> mInFile;
    int mBatchDepth = 0;
    bool mUnsaved = false;
};

} // namespace Nuzo
