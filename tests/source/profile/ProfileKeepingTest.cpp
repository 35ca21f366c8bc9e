// A profile the game cannot read or does not recognise is the player's data
// all the same: it is moved aside as a dated backup before anything is saved
// in its place, and never waited on or read whole when it is no small file.
#include "source/profile/Profile.h"
#include "tests/source/profile/ProfileBytes.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

using Nuzo::Profile;

namespace {

namespace fs = std::filesystem;

// The first fields of a profile: magic, version, hint flags, games played.
std::string ProfileStart(int version, uint32_t magic = Profile::kMagic) {
    ZrTest::ProfileBytes bytes;
    // Four 32-bit fields make 16 bytes, and the volumes that should follow are absent, so even
    // with the current magic and version 6 this is a cut file.
    bytes.Int(static_cast<int32_t>(magic)).Int(version).Int(0).Int(42);
    return bytes.Bytes();
}

TEST(ProfileKeeping, UnrecognisedProfilesAreKeptBesideTheNewOne) {
    // plant puts something at the profile's path, or nothing; kept says whether the constructor
    // must have moved it aside.
    struct Case {
        const char* what;
        std::function<void(const ZrTest::TempDir&)> plant;
        bool kept;
    };
    // The content is captured by value because the returned function runs in the loop below, after
    // this argument has gone.
    auto bytes = [](std::string content) {
        return [content](const ZrTest::TempDir& dir) { dir.WriteFile("profile.dat", content); };
    };
    const Case cases[] = {
        {"another magic", bytes(ProfileStart(6, 0x04030201)), true},
        {"random bytes", bytes("\x9c\x11\xfe random bytes that are no profile"), true},
        {"an older version", bytes(ProfileStart(2)), true},
        {"a newer version", bytes(ProfileStart(9)), true},
        {"a cut file", bytes(ProfileStart(6)), true},
        {"a named pipe", [](const ZrTest::TempDir& dir) { ZrTest::MakeFifo(dir / "profile.dat"); }, true},
        {"a 300 MB sparse file",
         [](const ZrTest::TempDir& dir) { ZrTest::MakeSparseFile(dir / "profile.dat", 300LL << 20); }, true},
        {"no file", [](const ZrTest::TempDir&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        dir.WriteFile("sentinel", "beside the profile");
        const std::string path = dir / "profile.dat";
        c.plant(dir);
        struct stat before {};
        // lstat looks at the path without opening it, which matters for the pipe: opening one to
        // read waits for a writer.
        const bool existed = lstat(path.c_str(), &before) == 0;
        // Only a small regular file is read for the later comparison; reading the pipe would
        // block, and the sparse file is 300 MB.
        const std::string original = existed && S_ISREG(before.st_mode) && before.st_size < 1000 ? dir.ReadFile("profile.dat") : "";

        // Starts after the test's own read of the original, which therefore stays out of the
        // count.
        const ZrTest::ReadCounter reads;
        std::string keptAs;
        {
            // The backup's path is copied out because the profile ends with this block; its
            // destructor saves again, with the same count of 1.
            Profile profile(path);
            keptAs = profile.MovedAsidePath();
            profile.mGamesPlayed = 1;
            EXPECT_TRUE(profile.Save());
        }
        EXPECT_LT(reads.BytesRead(), 1 << 20) << "a file over the cap is never read";
        EXPECT_EQ(!keptAs.empty(), c.kept);
        if (c.kept) {
            EXPECT_EQ(fs::path(keptAs).parent_path(), fs::path(dir.Path()));
            struct stat after {};
            ASSERT_EQ(lstat(keptAs.c_str(), &after), 0);
            // S_IFMT leaves only the file type, so a pipe must still be a pipe. Type and size are
            // compared for every kept case, the content only where it was read before.
            EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the same file, moved";
            EXPECT_EQ(after.st_size, before.st_size);
            if (!original.empty()) {
                EXPECT_EQ(dir.ReadFile(fs::path(keptAs).filename().string()), original);
            }
        }
        EXPECT_EQ(Profile(path).mGamesPlayed, 1) << "the new profile is saved";
        EXPECT_EQ(dir.ReadFile("sentinel"), "beside the profile");
    }
}

TEST(ProfileKeeping, CountersStopAtTheirMaximum) {
    // A plain increment of INT_MAX would overflow, which is undefined for int, so CountUp has to
    // leave that value alone; INT_MAX - 1 still rises by one.
    const struct {
        int start, expected;
    } cases[] = {{0, 1}, {41, 42}, {INT_MAX - 1, INT_MAX}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        int counter = c.start;
        Profile::CountUp(counter);
        EXPECT_EQ(counter, c.expected) << c.start;
    }
}

} // namespace
