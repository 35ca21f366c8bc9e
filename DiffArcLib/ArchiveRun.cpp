/*
 * Runs a loaded package's instructions on a copy of the folder and swaps the copy in only when all
 * checks pass. RunInstructions guards Run against running out of memory, Run makes and removes the
 * copy, and ApplyToWorkingCopy does the checking and executing.
 */
#include "Common/CommonConversions.h"
#include "CommonTree/DirectoryTree.h"
#include "DiffArcLib/Archive.h"
#include "DiffArcLib/EntryPaths.h"
#include "DiffArcLib/WorkFolders.h"

#include <new>

namespace DiffArchive {

int Archive::ApplyToWorkingCopy(const std::wstring& workingFolder) {
    // Every starting state is checked before anything runs, so no instruction is judged on files
    // an earlier one has already changed.
    for (const auto& instruction : mInstructions)
        if (!instruction->VerifyInitialState(workingFolder)) return RUN_INITIAL_STATE_FAILED;
    // Execute returns nothing; a step that did not work can only show in the final-state checks.
    for (const auto& instruction : mInstructions) instruction->Execute(workingFolder);
    for (const auto& instruction : mInstructions)
        if (!instruction->VerifyFinalState(workingFolder)) return RUN_FINAL_STATE_FAILED;
    return RUN_APPLIED;
}

int Archive::RunInstructions(const std::wstring& folder) {
    try {
        return Run(folder);
    } catch (const std::bad_alloc&) {
        return RUN_INITIAL_STATE_FAILED;
    }
}

int Archive::Run(const std::wstring& folder) {
    const std::string target = WithoutTrailingSlash(FileSystemPath(folder));
    const size_t slash = target.rfind('/');
    if (target.empty() || slash == std::string::npos || !IsFolder(target)) return RUN_INITIAL_STATE_FAILED;
    // The working copy sits beside the folder, so the finished result can
    // take the folder's place by rename.
    const std::optional<std::string> working = MakeWorkFolder(target.substr(0, slash + 1), ".apply-");
    if (!working) return RUN_INITIAL_STATE_FAILED;
    int result = RUN_INITIAL_STATE_FAILED;
    try {
        if (NuzoCommon::CopyDirectory(target, *working)) {
            result = ApplyToWorkingCopy(NuzoCommon::UTF8StringToWString(*working));
            if (result == RUN_APPLIED && !ReplaceFolder(target, *working)) result = RUN_INITIAL_STATE_FAILED;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory half-way: the folder has not been touched.
        result = RUN_INITIAL_STATE_FAILED;
    }
    // Reached after success and failure alike. The inner catch is needed for this: an exception
    // passing on to RunInstructions would skip the removal.
    RemoveTree(*working);
    return result;
}

} // namespace DiffArchive
