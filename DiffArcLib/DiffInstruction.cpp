/*
 * Runs the remove and add instructions on a working folder and holds the digest checks the
 * instruction types share. Execute reports nothing: a name EntryPath refuses or a file that does
 * not open just ends it, and VerifyFinalState, called afterwards, shows whether the folder came
 * out right. SetFileData has to come before an add runs, or the file is created empty.
 */
#include "DiffArcLib/DiffInstruction.h"

#include "Common/CommonPaths.h"
#include "DiffArcLib/EntryPaths.h"
#include "DiffArcLib/FileDigest.h"
#include "DiffArcLib/InflatedBody.h"
#include "DiffArcLib/WorkFolders.h"

#include <chrono>
#include <thread>
#include <unistd.h>

namespace DiffArchive {

bool DiffInstruction::EntryFileMatches(const std::wstring& folder, const CabinetEntry* entry) {
    if (entry == nullptr) return false;
    const std::optional<std::string> path = EntryPath(FileSystemPath(folder), entry->mName);
    return path && ChangeFileInstruction::VerifyFileHash(*path, entry);
}

bool ChangeFileInstruction::VerifyFileHash(const std::string& path, const CabinetEntry* entry) {
    return entry != nullptr && FileMatchesDigest(path, entry->FileHash());
}

void RemoveFileInstruction::Execute(const std::wstring& folder) {
    if (mOldEntry == nullptr) return;
    if (const std::optional<std::string> path = EntryPath(FileSystemPath(folder), mOldEntry->mName))
        ::unlink(path->c_str());
}

bool RemoveFileInstruction::VerifyFinalState(const std::wstring& folder) {
    if (mOldEntry == nullptr) return false;
    const std::optional<std::string> path = EntryPath(FileSystemPath(folder), mOldEntry->mName);
    if (!path) return false;
    // Looks up to ten times, 100 ms apart, so a file that lingers delays the answer by about a
    // second; a path already gone answers at once.
    for (int attempt = 0; attempt < 10 && PathExists(*path); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return !PathExists(*path);
}

void AddFileInstruction::SetFileData(const InflatedBody* body, uint64_t offset, uint32_t size) {
    mBody = body;
    mDataOffset = offset;
    // Without a body the size is forced to 0, which keeps Execute from copying through a null
    // mBody.
    mFileSize = body == nullptr ? 0 : size;
}

void AddFileInstruction::Execute(const std::wstring& folder) {
    if (mNewEntry == nullptr) return;
    const std::optional<std::string> path = EntryPath(FileSystemPath(folder), mNewEntry->mName);
    if (!path) return;
    // The path begins with the folder and a '/', so rfind finds one.
    const size_t slash = path->rfind('/');
    NuzoCommon::MkDir(path->substr(0, slash));
    FILE* file = OpenForWritingNoFollow(*path);
    if (file == nullptr) return;
    // A short write shows as a wrong digest in the final check.
    if (mFileSize > 0) mBody->CopyTo(mDataOffset, mFileSize, file);
    std::fclose(file);
}

} // namespace DiffArchive
