#include "tests/platform/main/ReplacedFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/WaitFor.h"

namespace ZrTest {

namespace {

namespace fs = std::filesystem;

void Run(const std::vector<std::string>& command) {
    ChildSetup setup;
    setup.args = command;
    const ChildEnd end = RunChildWithin(setup, kReplacedFolderRunLimit);
    EXPECT_TRUE(ExitedWith(end, 0)) << command[0] << " " << command[1] << ": " << end.err;
}

std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

void ReplaceFolder(const std::string& folder, OldFolder old, InItsPlace replacement) {
    const std::string backup = folder + ".backup";
    if (replacement != InItsPlace::Nothing) Run({"/bin/cp", "-a", folder, backup});
    if (old == OldFolder::Renamed) Run({"/bin/mv", folder, RenamedPath(folder)});
    else Run({"/bin/rm", "-rf", folder});
    if (replacement == InItsPlace::BackupCopied) Run({"/bin/cp", "-a", backup, folder});
    if (replacement == InItsPlace::BackupMoved) Run({"/bin/mv", backup, folder});
}

FolderFiles FilesUnder(const std::string& folder) {
    FolderFiles files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? FileText(entry.path()) : "(not a file)";
    }
    return files;
}

std::string ChangedFiles(const FolderFiles& before, const FolderFiles& after) {
    std::string changed;
    for (const auto& [name, bytes] : before) {
        const auto now = after.find(name);
        if (now == after.end()) changed += name + " removed\n";
        else if (now->second != bytes) changed += name + " changed\n";
    }
    for (const auto& [name, bytes] : after)
        if (before.count(name) == 0) changed += name + " added\n";
    return changed;
}

::testing::AssertionResult OnTheMainMenu(ChildProgram& copy, const std::string& folder) {
    const fs::path log = fs::path(folder) / "L1_QokLog.txt";
    auto onTheMenu = [&] { return FileText(log).find("STATE CHANGE : 0->2\n") != std::string::npos; };
    WaitUntilWithin(kReplacedFolderRunLimit, [&] { return onTheMenu() || copy.HasEnded(); });
    if (copy.HasEnded()) return ::testing::AssertionFailure() << "the copy ended: " << copy.ErrSoFar();
    if (!onTheMenu()) return ::testing::AssertionFailure() << "the main menu never came";
    return ::testing::AssertionSuccess();
}

} // namespace ZrTest
