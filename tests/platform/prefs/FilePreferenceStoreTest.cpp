/*
 * Exercises the preference store on real files in temporary folders: what it writes, what it
 * refuses to read and what it says when a save fails. Values are set through one store and mostly
 * read back through a second one opened on the same path, so that the file is tested and not the
 * first store's memory. Planted files show the format: a kind letter, the key in hex and the
 * value, so "i 6b 5" is the integer 5 under "k".
 */
#include "platform/prefs/FilePreferenceStore.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>

using Nuzo::FilePreferenceStore;

TEST(FilePreferenceStore, ValuesOfEveryKindSurviveAReload) {
    ZrTest::TempDir dir;
    {
        FilePreferenceStore store(dir / "prefs");
        ASSERT_TRUE(store.Set("MusicVolume", int32_t{57}));
        // The space, the line feed and the two-byte UTF-8 character must not break a format of one
        // value to a line.
        ASSERT_TRUE(store.Set("accessToken", std::string("tok en\n\xC3\xA9")));
        ASSERT_TRUE(store.Set("blob", FilePreferenceStore::Bytes{0, 255, 10}));
        ASSERT_TRUE(store.Set("empty", std::string()));
        // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int.
        ASSERT_TRUE(store.Set("key with spaces", int32_t{-2147483647 - 1}));
    }
    FilePreferenceStore reloaded(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("MusicVolume")), 57);
    EXPECT_EQ(std::get<std::string>(*reloaded.Get("accessToken")), "tok en\n\xC3\xA9");
    EXPECT_EQ(std::get<FilePreferenceStore::Bytes>(*reloaded.Get("blob")), (FilePreferenceStore::Bytes{0, 255, 10}));
    EXPECT_EQ(std::get<std::string>(*reloaded.Get("empty")), "");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("key with spaces")), INT32_MIN);
    EXPECT_EQ(reloaded.Get("absent"), nullptr);

    struct stat info {};
    ASSERT_EQ(stat((dir / "prefs").c_str(), &info), 0);
    // The mask leaves the permission bits alone: only the owner may read or write a file that can
    // hold an access token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FilePreferenceStore, FailedWriteKeepsTheOldFile) {
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    ASSERT_TRUE(store.Set("Muted", int32_t{1}));
    std::string before = dir.ReadFile("prefs");
    {
        // Four bytes are fewer than the single line for "Muted" needs, so the write cannot
        // complete.
        ZrTest::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(store.Set("Muted", int32_t{0}));
    }
    EXPECT_EQ(dir.ReadFile("prefs"), before);
    EXPECT_EQ(std::get<int32_t>(*FilePreferenceStore(dir / "prefs").Get("Muted")), 1);
}

TEST(FilePreferenceStore, AFailedWriteIsSaidOnceUntilAWriteSucceeds) {
    using Way = ZrTest::RefusedWrites::Way;
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    // Raised before every save below: setting the value already held writes nothing, and a write
    // not tried cannot be refused.
    int32_t volume = 0;
    ASSERT_TRUE(store.Set("MusicVolume", volume));
    for (Way way : {Way::ReadOnly, Way::Full}) {
        const std::string skipped = ZrTest::ExpectFailedSavesSaidOnce(dir.Path(), "prefs", way,
                                                                      [&] { return store.Set("MusicVolume", ++volume); });
        if (!skipped.empty()) GTEST_SKIP() << skipped;
    }
}

TEST(FilePreferenceStore, DamagedLinesAreSkipped) {
    ZrTest::TempDir dir;
    // Between the two good lines, each bad one fails its own way: no fields at all, a value that
    // is no number, one that is not hex, an unknown kind "x", and 99999999999, which is beyond
    // int32_t.
    dir.WriteFile("prefs", "i 6b 5\ngarbage\ni 6c notanumber\ns 6d zz\nx 6e 1\ni 6f 99999999999\ni 70 7\n");
    FilePreferenceStore store(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*store.Get("k")), 5);
    EXPECT_EQ(std::get<int32_t>(*store.Get("p")), 7);
    for (const char* bad : {"l", "m", "n", "o"}) EXPECT_EQ(store.Get(bad), nullptr) << bad;
}

TEST(FilePreferenceStore, FilesWithUnreadableLinesOrNoneAreKeptAside) {
    struct Case {
        const char* what;
        std::function<void(const ZrTest::TempDir&)> plant;
        bool movedAside;
        bool keepsK;
    };
    // The long line's value is made of valid hex digits, so its length is what is wrong with it.
    // The cut line ends in five hex digits, half a byte short, and has no line feed. In both, "k"
    // on the other line survives while "l" is dropped. A pipe without a writer would block a plain
    // open for reading.
    const Case cases[] = {
        {"an overlong line",
         [](const ZrTest::TempDir& d) {
             d.WriteFile("prefs", "s 6c " + std::string(FilePreferenceStore::kMaxLineBytes, 'a') + "\ni 6b 5\n");
         },
         true, true},
        {"a line cut short", [](const ZrTest::TempDir& d) { d.WriteFile("prefs", "i 6b 5\ns 6c 61626"); }, true, true},
        {"another format", [](const ZrTest::TempDir& d) { d.WriteFile("prefs", "[{\"id\":1}]"); }, true, false},
        {"whole lines", [](const ZrTest::TempDir& d) { d.WriteFile("prefs", "i 6b 5\n"); }, false, true},
        {"a named pipe", [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "prefs"); }, true, false},
        {"a link", [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "prefs", d / "elsewhere"); }, true, false},
        {"a 40 MB file", [](const ZrTest::TempDir& d) { ZrTest::MakeSparseFile(d / "prefs", 40 << 20); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir dir;
        // Holds a "k" of its own, so a store that followed the link would show a value where the
        // case expects none.
        dir.WriteFile("elsewhere", "i 6b 5\n");
        c.plant(dir);
        const ZrTest::ReadCounter reads;
        FilePreferenceStore store(dir / "prefs");
        EXPECT_LT(reads.BytesRead(), static_cast<long long>(2 * FilePreferenceStore::kMaxFileBytes)) << "a file over the cap is never read";
        EXPECT_EQ(store.Get("l"), nullptr);
        EXPECT_EQ(store.Get("k") != nullptr, c.keepsK);
        EXPECT_EQ(!store.MovedAsidePath().empty(), c.movedAside);
        // Opened before anything is set, so a "k" found here was written back by the first store's
        // constructor.
        EXPECT_EQ(FilePreferenceStore(dir / "prefs").Get("k") != nullptr, c.keepsK) << "written back at once";
        EXPECT_TRUE(store.Set("Muted", int32_t{1})) << "the next write is not blocked";
        FilePreferenceStore reloaded(dir / "prefs");
        EXPECT_EQ(std::get<int32_t>(*reloaded.Get("Muted")), 1);
        EXPECT_EQ(reloaded.Get("k") != nullptr, c.keepsK) << "the readable values are written back";
        // The file left by the first store is whole, so opening it again sets nothing aside.
        EXPECT_TRUE(reloaded.MovedAsidePath().empty());
        EXPECT_EQ(dir.ReadFile("elsewhere"), "i 6b 5\n") << "a link is never followed";
    }
}

TEST(FilePreferenceStore, ABatchIsWrittenOnceAtItsEnd) {
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    store.BeginBatch();
    // Inside a batch, true does not mean that the value is on disk; the result of the write comes
    // from EndBatch.
    EXPECT_TRUE(store.Set("MusicVolume", int32_t{40}));
    EXPECT_TRUE(store.Set("SfxVolume", int32_t{70}));
    EXPECT_FALSE(dir.Exists("prefs")) << "nothing written inside the batch";
    EXPECT_TRUE(store.EndBatch());
    FilePreferenceStore reloaded(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("MusicVolume")), 40);
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("SfxVolume")), 70);
}

TEST(FilePreferenceStore, AValueSetToWhatTheKeyHoldsWritesNothing) {
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    ASSERT_TRUE(store.Set("Muted", int32_t{1}));
    // The file changed behind the store's back shows whether it is written.
    dir.WriteFile("prefs", "elsewhere");
    EXPECT_TRUE(store.Set("Muted", int32_t{1}));
    // A batch that changed nothing succeeds without a write too.
    store.BeginBatch();
    EXPECT_TRUE(store.Set("Muted", int32_t{1}));
    EXPECT_TRUE(store.EndBatch());
    EXPECT_EQ(dir.ReadFile("prefs"), "elsewhere");
    EXPECT_TRUE(store.Set("Muted", std::string("1"))) << "another kind is another value";
    EXPECT_NE(dir.ReadFile("prefs"), "elsewhere");
}

// The application's settings as a run on a read-only folder ends: marked
// running at the start, then the volumes and the mark written back at the
// exit. What the end says follows what the file lacks, not that a write
// was refused.
TEST(FilePreferenceStore, ASaveRefusedAtTheEndNamesOnlyWhatTheFileLacks) {
    // The hex keys are InProgress and MusicVolume. In the killed run the file keeps the mark 1
    // where the exit sets 0, yet nothing counts as lost: the mark alone is no loss to the user.
    // With the music at 20 against the file's 45, the settings are named.
    const struct {
        const char* name;
        const char* file; // before the run
        int32_t musicAtExit;
        std::string said; // empty: no line at all
    } cases[] = {
        {"a run that ended", "i 496e50726f6772657373 0\ni 4d75736963566f6c756d65 45\n", 45,
         "; nothing is lost, as it already holds everything\n"},
        {"a run that was killed", "i 496e50726f6772657373 1\ni 4d75736963566f6c756d65 45\n", 45,
         "; nothing is lost, as it already holds everything\n"},
        {"the music turned down", "i 496e50726f6772657373 0\ni 4d75736963566f6c756d65 45\n", 20,
         "; lost: the sound and music settings\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of failures lies outside the store and would carry over from one case to the
        // next.
        Nuzo::ResetSaveFailures();
        ZrTest::TempDir dir;
        dir.WriteFile("preferences.txt", c.file);
        FilePreferenceStore store(dir / "preferences.txt", Nuzo::kApplicationSettingsWords);
        ZrTest::OwnLog log;
        ZrTest::ErrorCapture errors;
        {
            // Refusal starts only after the store has loaded the planted file, so saving fails but
            // reading did not.
            ZrTest::RefusedWrites refused(dir.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            store.Set("InProgress", int32_t{1});
            // The last saves are opened after the mark made at the start and before the batch, and
            // SayWhatIsLost follows once the batch has failed.
            Nuzo::BeginLastSaves();
            store.BeginBatch();
            store.Set("MusicVolume", c.musicAtExit);
            store.Set("InProgress", int32_t{0});
            // This fails in the first case too, although the mark has gone from 0 to 1 and back
            // and the values equal the file's again: a refused write is not by itself a loss.
            EXPECT_FALSE(store.EndBatch());
            Nuzo::SayWhatIsLost();
        }
        EXPECT_EQ(dir.ReadFile("preferences.txt"), c.file);
        // One line covers the whole run, even where both the mark at the start and the batch at
        // the exit were refused.
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), "could not be saved"), 1u) << errors.Text();
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), c.said), 1u) << errors.Text();
    }
    // Leaves no failure of the last case behind for tests that run later in this process.
    Nuzo::ResetSaveFailures();
}
