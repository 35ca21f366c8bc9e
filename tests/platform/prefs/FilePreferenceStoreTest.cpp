#include "platform/prefs/FilePreferenceStore.h"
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
        ASSERT_TRUE(store.Set("accessToken", std::string("tok en\n\xC3\xA9")));
        ASSERT_TRUE(store.Set("blob", FilePreferenceStore::Bytes{0, 255, 10}));
        ASSERT_TRUE(store.Set("empty", std::string()));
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
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FilePreferenceStore, FailedWriteKeepsTheOldFile) {
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    ASSERT_TRUE(store.Set("Muted", int32_t{1}));
    std::string before = dir.ReadFile("prefs");
    {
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
        dir.WriteFile("elsewhere", "i 6b 5\n");
        c.plant(dir);
        const ZrTest::ReadCounter reads;
        FilePreferenceStore store(dir / "prefs");
        EXPECT_LT(reads.BytesRead(), static_cast<long long>(2 * FilePreferenceStore::kMaxFileBytes)) << "a file over the cap is never read";
        EXPECT_EQ(store.Get("l"), nullptr);
        EXPECT_EQ(store.Get("k") != nullptr, c.keepsK);
        EXPECT_EQ(!store.MovedAsidePath().empty(), c.movedAside);
        EXPECT_EQ(FilePreferenceStore(dir / "prefs").Get("k") != nullptr, c.keepsK) << "written back at once";
        EXPECT_TRUE(store.Set("Muted", int32_t{1})) << "the next write is not blocked";
        FilePreferenceStore reloaded(dir / "prefs");
        EXPECT_EQ(std::get<int32_t>(*reloaded.Get("Muted")), 1);
        EXPECT_EQ(reloaded.Get("k") != nullptr, c.keepsK) << "the readable values are written back";
        EXPECT_TRUE(reloaded.MovedAsidePath().empty());
        EXPECT_EQ(dir.ReadFile("elsewhere"), "i 6b 5\n") << "a link is never followed";
    }
}

TEST(FilePreferenceStore, ABatchIsWrittenOnceAtItsEnd) {
    ZrTest::TempDir dir;
    FilePreferenceStore store(dir / "prefs");
    store.BeginBatch();
    EXPECT_TRUE(store.Set("MusicVolume", int32_t{40}));
    EXPECT_TRUE(store.Set("SfxVolume", int32_t{70}));
    EXPECT_FALSE(dir.Exists("prefs")) << "nothing written inside the batch";
    EXPECT_TRUE(store.EndBatch());
    FilePreferenceStore reloaded(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("MusicVolume")), 40);
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("SfxVolume")), 70);
}
