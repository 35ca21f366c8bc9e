// Whole-file replacement against what a stale run or a hostile user leaves
// beside the target: the write lands in the target's own directory entry and
// nowhere else, and a failed write leaves the previous file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/AtomicFile.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// For the tests that need only success or failure; the overload that also fills a
// `FileWriteFailure` is called directly.
bool Write(const std::string& path, const std::string& bytes) {
    return NuzoCommon::WriteFileAtomically(path, bytes.data(), bytes.size());
}

// Only the target and what the case planted are left in the folder.
void ExpectNoTemporaryLeft(const ZrTest::TempDir& dir) {
    // The trailing dot matters: the writer's own names have a suffix after `.tmp.`, while the
    // planted `profile.dat.tmp` does not match and may stay.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST(AtomicFile, PlantedNamesNeitherBlockNorRedirectTheWrite) {
    struct Case {
        const char* name;
        // Runs after `sentinel` and `profile.dat` exist, so a plant can link to the one and
        // replace the other.
        std::function<void(const ZrTest::TempDir&)> plant;
    };
    const Case cases[] = {
        {"stale temporary folder",
         [](const ZrTest::TempDir& d) { fs::create_directories(d / "profile.dat.tmp/x"); }},
        {"link as the temporary name",
         [](const ZrTest::TempDir& d) { fs::create_symlink(d / "sentinel", d / "profile.dat.tmp"); }},
        {"link as the target",
         [](const ZrTest::TempDir& d) {
             // The old file has to go first, because a link cannot be created under a name already
             // taken.
             fs::remove(d / "profile.dat");
             fs::create_symlink(d / "sentinel", d / "profile.dat");
         }},
    };
    for (const Case& c : cases) {
        ZrTest::TempDir dir;
        dir.WriteFile("sentinel", "not to be touched");
        dir.WriteFile("profile.dat", "old");
        c.plant(dir);
        EXPECT_TRUE(Write(dir / "profile.dat", "new")) << c.name;
        EXPECT_EQ(dir.ReadFile("profile.dat"), "new") << c.name;
        // Reading back "new" is not enough, since a write through the link would read the same.
        // The target must now be a regular entry, and the sentinel it pointed to must be
        // unchanged.
        EXPECT_FALSE(fs::is_symlink(dir / "profile.dat")) << c.name;
        EXPECT_EQ(dir.ReadFile("sentinel"), "not to be touched") << c.name;
        struct stat info {};
        // `lstat` describes the entry itself, where `stat` would follow a link and report the file
        // behind it.
        ASSERT_EQ(lstat((dir / "profile.dat").c_str(), &info), 0);
        // The replaced file is readable and writable by its owner only.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        ExpectNoTemporaryLeft(dir);
    }
}

TEST(AtomicFile, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    ZrTest::TempDir dir;
    dir.WriteFile("profile.dat", "old");
    {
        // 64 bytes cannot fit under a limit of 8, so the write fails partway. The inner block ends
        // the limit before the checks that follow.
        ZrTest::FileSizeLimit full(8);
        EXPECT_FALSE(Write(dir / "profile.dat", std::string(64, 'n'))) << "the disk is full";
    }
    EXPECT_EQ(dir.ReadFile("profile.dat"), "old");
    ExpectNoTemporaryLeft(dir);
    // A missing parent folder is a failure; the writer is not expected to create it.
    EXPECT_FALSE(Write(dir / "missing-folder/profile.dat", "new"));
}

// The caller learns which call refused the write and the system's reason.
TEST(AtomicFile, AFailedWriteSaysTheCallAndTheSystemsReason) {
    using Way = ZrTest::RefusedWrites::Way;
    struct Case {
        const char* name;
        // The word expected in brackets after the reason, naming the step that failed.
        const char* call;
        std::function<std::string(const ZrTest::TempDir&)> refuse; // the reason; empty to skip
    };
    // Lives outside the lambdas because the refusal must still be in force when the write runs,
    // after `refuse` has returned.
    std::unique_ptr<ZrTest::RefusedWrites> refused;
    auto folderThat = [&](Way way) {
        // `way` is copied since it is a parameter that ends when `folderThat` returns; `refused`
        // is taken by reference and outlives every case.
        return [&, way](const ZrTest::TempDir& d) {
            refused = std::make_unique<ZrTest::RefusedWrites>(d.Path(), way);
            return refused->Refusing() ? refused->Reason() : std::string();
        };
    };
    // The last two cases need no `RefusedWrites`. Moving the folder away makes the first step fail
    // with ENOENT, and a non-empty directory at the target lets everything succeed until the
    // rename, which gives EISDIR.
    const Case cases[] = {
        {"read-only folder", "create", folderThat(Way::ReadOnly)},
        {"full file system", "write", folderThat(Way::Full)},
        {"missing folder", "create", [](const ZrTest::TempDir& d) {
             fs::remove(d / "profile.dat");
             fs::rename(d.Path(), d.Path() + ".gone");
             return std::string(std::strerror(ENOENT));
         }},
        {"folder at the target", "rename", [](const ZrTest::TempDir& d) {
             fs::remove(d / "profile.dat");
             fs::create_directories(d / "profile.dat/inside");
             return std::string(std::strerror(EISDIR));
         }},
    };
    for (const Case& c : cases) {
        ZrTest::TempDir dir;
        dir.WriteFile("profile.dat", "old");
        const std::string reason = c.refuse(dir);
        // Empty means this environment could not produce the refusal, so the case is reported as
        // skipped. Only the `folderThat` cases can return it, so `refused` is set here.
        if (reason.empty()) {
            std::printf("skipped %s: %s\n", c.name, refused->Why().c_str());
        } else {
            NuzoCommon::FileWriteFailure failure;
            EXPECT_FALSE(NuzoCommon::WriteFileAtomically(dir / "profile.dat", "new", 3, failure)) << c.name;
            // The missing folder, for example, gives the system's text for ENOENT followed by "
            // (create)".
            EXPECT_EQ(failure.Reason(), reason + " (" + c.call + ")") << c.name;
        }
        // Lift the refusal and move the folder back before `dir` is destroyed at the end of the
        // iteration, so that it finds its folder in its usual place and state.
        refused.reset();
        if (!fs::exists(dir.Path())) fs::rename(dir.Path() + ".gone", dir.Path());
    }
    ZrTest::TempDir dir;
    // Starts with an old error on purpose; otherwise the zero checked below could simply be the
    // initial value.
    NuzoCommon::FileWriteFailure failure{"write", ENOSPC};
    EXPECT_TRUE(NuzoCommon::WriteFileAtomically(dir / "profile.dat", "new", 3, failure));
    EXPECT_EQ(failure.error, 0) << "a write that succeeds leaves no reason";
}

// Both writers are threads of one process, so a temporary name built from the process id alone
// would be shared. Each payload is one repeated letter, which makes any mix visible.
TEST(AtomicFile, ConcurrentWritersNeverShareATemporaryFile) {
    ZrTest::TempDir dir;
    const std::string a(4096, 'a');
    const std::string b(4096, 'b');
    std::thread other([&] {
        for (int i = 0; i < 50; ++i) Write(dir / "shared.dat", a);
    });
    for (int i = 0; i < 50; ++i) Write(dir / "shared.dat", b);
    // Wait for the other thread first, so the file is read when no write is in progress.
    other.join();
    const std::string result = dir.ReadFile("shared.dat");
    EXPECT_TRUE(result == a || result == b) << "never a mix of the two writers";
}

} // namespace

namespace {

// What a run killed between creating its temporary file and renaming it
// leaves is removed at the next start; nothing else in the folder is.
TEST(AtomicFile, StaleTemporaryFilesOfKilledRunsAreRemoved) {
    struct Case {
        // Serves both as the file name to plant and as the label in failure messages.
        const char* name;
        bool removed;
        std::function<void(const ZrTest::TempDir&, const std::string&)> plant;
    };
    auto file = [](const ZrTest::TempDir& d, const std::string& name) { d.WriteFile(name, "half"); };
    // Removal needs a regular file with some name before `.tmp.` and six letters or digits after
    // it. The rows left alone each miss one part: no suffix, three characters, a hyphen among the
    // six, nothing in front, a folder, a link.
    const Case cases[] = {
        {"profile.dat.tmp.a1B2c3", true, file},
        {"preferences.txt.tmp.ZZZZZZ", true, file},
        {"profile.dat.tmp", false, file},
        {"profile.dat.tmp.abc", false, file},
        {"profile.dat.tmp.abc-12", false, file},
        {".tmp.abcdef", false, file},
        {"folder.tmp.abcdef", false, [](const ZrTest::TempDir& d, const std::string& name) { fs::create_directory(d / name); }},
        {"link.tmp.abcdef", false,
         [](const ZrTest::TempDir& d, const std::string& name) { fs::create_symlink(d / "sentinel", d / name); }},
    };
    ZrTest::TempDir dir;
    dir.WriteFile("sentinel", "not to be touched");
    dir.WriteFile("profile.dat", "kept");
    int expectedRemovals = 0;
    // All cases share one folder and one sweep, so the count returned has to match the two
    // removable rows exactly.
    for (const Case& c : cases) {
        c.plant(dir, c.name);
        expectedRemovals += c.removed ? 1 : 0;
    }
    EXPECT_EQ(NuzoCommon::RemoveStaleTemporaryFiles(dir.Path()), expectedRemovals);
    // `symlink_status` looks at the link itself, so the planted link counts as present whatever it
    // points to.
    for (const Case& c : cases)
        EXPECT_EQ(fs::symlink_status(dir / c.name).type() != fs::file_type::not_found, !c.removed) << c.name;
    EXPECT_EQ(dir.ReadFile("sentinel"), "not to be touched");
    EXPECT_EQ(dir.ReadFile("profile.dat"), "kept");
    // A folder that does not exist counts as nothing to remove, not as a failure.
    EXPECT_EQ(NuzoCommon::RemoveStaleTemporaryFiles(dir / "missing"), 0);
}

} // namespace
