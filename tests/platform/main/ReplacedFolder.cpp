/*
 * Swaps a folder on disk with the system's cp, mv and rm, and compares snapshots that map relative
 * names to bytes. A test waits in OnTheMainMenu, calls ReplaceFolder, then takes FilesUnder before
 * and after a step and gives both to ChangedFiles.
 */
#include "tests/platform/main/ReplacedFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

namespace fs = std::filesystem;

// A failed command is recorded without stopping the steps after it. The message reads command[1],
// so a command needs at least two words.
void Run(const std::vector<std::string>& command) {
    ChildSetup setup;
    setup.args = command;
    const ChildEnd end = RunChildWithin(setup, kReplacedFolderRunLimit);
    EXPECT_TRUE(ExitedWith(end, 0)) << command[0] << " " << command[1] << ": " << end.err;
}

} // namespace

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void ReplaceFolder(const std::string& folder, OldFolder old, InItsPlace replacement) {
    const std::string backup = folder + ".backup";
    // The backup must be made while the folder is still at its path.
    if (replacement != InItsPlace::Nothing) Run({"/bin/cp", "-a", folder, backup});
    if (old == OldFolder::Renamed)
        Run({"/bin/mv", folder, RenamedPath(folder)});
    else
        Run({"/bin/rm", "-rf", folder});
    // The path must be free by now: were "home" still there, cp would put the backup inside it, as
    // "home/home.backup".
    if (replacement == InItsPlace::BackupCopied) Run({"/bin/cp", "-a", backup, folder});
    if (replacement == InItsPlace::BackupMoved) Run({"/bin/mv", backup, folder});
}

FolderFiles FilesUnder(const std::string& folder) {
    FolderFiles files;
    std::error_code error;
    // Never a throwing step: a temporary file may go between two looks.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().lexically_relative(folder).string();
        std::error_code gone;
        // Directories get a fixed text, so one that comes or goes shows in ChangedFiles too.
        files[name] = entry->is_regular_file(gone) ? FileText(entry->path()) : "(not a file)";
    }
    return files;
}

// From {a:1, b:2} to {b:3, c:4} this gives "a removed", "b changed", "c added".
std::string ChangedFiles(const FolderFiles& before, const FolderFiles& after) {
    std::string changed;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            changed += name + " removed\n";
        else if (now->second != bytes)
            changed += name + " changed\n";
    }
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) changed += name + " added\n";
    return changed;
}

::testing::AssertionResult OnTheMainMenu(ChildProgram& copy, const std::string& folder) {
    const std::string log = folder + "/L1_QokLog.txt";
    auto onTheMenu = [&] { return FileText(log).find("STATE CHANGE : 0->2\n") != std::string::npos; };
    WaitUntilWithin(kReplacedFolderRunLimit, [&] { return onTheMenu() || copy.HasEnded(); });
    // Checked first, so a copy that reached the menu and then ended still fails.
    if (copy.HasEnded()) return ::testing::AssertionFailure() << "the copy ended: " << copy.ErrSoFar();
    if (!onTheMenu()) return ::testing::AssertionFailure() << "the main menu never came";
    return ::testing::AssertionSuccess();
}

} // namespace ZrTest
