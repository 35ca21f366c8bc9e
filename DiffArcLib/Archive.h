#pragma once
// A difference package read completely and checked: its old cabinet (what
// it expects to find), its new cabinet (what it produces) and its
// instructions. Applying it to a folder is all or nothing.
//
// File: "DIFF", "ARCH", format version 0 (u32 little-endian each), then one
// zlib stream holding the old cabinet, the new cabinet, the instruction count
// and the instructions, with nothing after them.
//
// The reader treats the package as hostile: every count and length is
// checked against the inflated bytes that remain before anything of that
// size is allocated, the inflated body is capped, the stream must reach its
// end (so its checksum was verified) with nothing after it, and every entry
// name must be a safe relative path (see EntryPaths.h).
//
// Memory stays small whatever the package holds: the body is inflated in
// small steps into an unnamed file beside the package (InflatedBody.h),
// which the instructions read their bytes from when they run; only the
// cabinets and the instructions' places in the body are held in memory, and
// those are bounded by count. Running out of memory while reading or
// applying is a refusal like any other (false, or RUN_INITIAL_STATE_FAILED),
// never an exception.

#include "DiffArcLib/DiffInstruction.h"
#include "DiffArcLib/FileCabinet.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace DiffArchive {

class BodyReader;
class InflatedBody;

// Results of RunInstructions.
enum RunResult {
    RUN_APPLIED = 0,
    RUN_INITIAL_STATE_FAILED = 1, // no working copy, or a starting state did not hold
    RUN_FINAL_STATE_FAILED = 2,
};

class Archive {
public:
    Archive();
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // True when the whole package was read and every check passed. Forgets
    // an earlier load first.
    bool LoadFromFile(const std::wstring& path);
    // Applies the package to the folder: the instructions run on a working
    // copy beside it (same parent folder), and only when every check has
    // passed does the copy replace the folder, by rename. The folder is
    // otherwise left exactly as it was, and the working copy is removed on
    // every path.
    int RunInstructions(const std::wstring& folder);

    const FileCabinet& OldCabinet() const { return mOldCabinet; }
    const FileCabinet& NewCabinet() const { return mNewCabinet; }
    const std::vector<std::unique_ptr<DiffInstruction>>& Instructions() const { return mInstructions; }

private:
    bool Load(const std::string& path);
    // Reads the open file after its header; the body goes to a file in the
    // folder.
    bool LoadFileVersion0(FILE* file, const std::string& folder);
    // nameUnitsLeft: how many name units the package may still hold.
    static bool ReadCabinetVersion0(BodyReader& reader, FileCabinet& cabinet, size_t& nameUnitsLeft);
    bool ReadInstruction(BodyReader& reader);
    bool ReadChangeBlocks(BodyReader& reader, ChangeFileInstruction& change);
    void Forget();
    int Run(const std::wstring& folder);
    int ApplyToWorkingCopy(const std::wstring& workingFolder);

    FileCabinet mOldCabinet;
    FileCabinet mNewCabinet;
    // Before the instructions: they read from it until they are gone.
    std::unique_ptr<InflatedBody> mBody;
    std::vector<std::unique_ptr<DiffInstruction>> mInstructions;
};

} // namespace DiffArchive
