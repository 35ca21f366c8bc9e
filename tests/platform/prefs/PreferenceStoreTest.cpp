/*
 * Checks a preference store through the file it keeps. Values set by one instance have to come
 * back with their types and bytes from another instance opened on the same path. A write that
 * fails has to leave the earlier file as it was, and a line that cannot be read must not cost the
 * good lines around it.
 */
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Nuzo::PreferenceStore;

TEST(PreferenceStore, ValuesOfEveryKindSurviveAReload) {
    ZrTest::TempDir dir;
    {
        // The inner scope ends this store before the second one opens, so what is read below can
        // only come from the file.
        PreferenceStore store(dir / "prefs");
        ASSERT_TRUE(store.Set("MusicVolume", int32_t{57}));
        ASSERT_TRUE(store.Set("accessToken", std::string("tok en\n\xC3\xA9")));
        ASSERT_TRUE(store.Set("blob", PreferenceStore::Bytes{0, 255, 10}));
        ASSERT_TRUE(store.Set("empty", std::string()));
        // INT32_MIN is spelled as a subtraction because 2147483648 does not fit an int.
        ASSERT_TRUE(store.Set("key with spaces", int32_t{-2147483647 - 1}));
    }
    PreferenceStore reloaded(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("MusicVolume")), 57);
    EXPECT_EQ(std::get<std::string>(*reloaded.Get("accessToken")), "tok en\n\xC3\xA9");
    EXPECT_EQ(std::get<PreferenceStore::Bytes>(*reloaded.Get("blob")), (PreferenceStore::Bytes{0, 255, 10}));
    EXPECT_EQ(std::get<std::string>(*reloaded.Get("empty")), "");
    EXPECT_EQ(std::get<int32_t>(*reloaded.Get("key with spaces")), INT32_MIN);
    EXPECT_EQ(reloaded.Get("absent"), nullptr);

    struct stat info {};
    ASSERT_EQ(stat((dir / "prefs").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PreferenceStore, FailedWriteKeepsTheOldFile) {
    ZrTest::TempDir dir;
    PreferenceStore store(dir / "prefs");
    ASSERT_TRUE(store.Set("Muted", int32_t{1}));
    std::string before = dir.ReadFile("prefs");
    // A folder where the temporary file should go makes the write fail.
    ASSERT_EQ(mkdir((dir / "prefs.tmp").c_str(), 0700), 0);
    EXPECT_FALSE(store.Set("Muted", int32_t{0}));
    EXPECT_EQ(dir.ReadFile("prefs"), before);
    // A fresh store shows that the file still loads.
    EXPECT_EQ(std::get<int32_t>(*PreferenceStore(dir / "prefs").Get("Muted")), 1);
}

TEST(PreferenceStore, DamagedLinesAreSkipped) {
    ZrTest::TempDir dir;
    // Keys are in hex, so 6b is k and 70 is p. Between them stand a word for a number, a value
    // that is not hex, an unknown kind x and a number too large for 32 bits.
    dir.WriteFile("prefs", "i 6b 5\ngarbage\ni 6c notanumber\ns 6d zz\nx 6e 1\ni 6f 99999999999\ni 70 7\n");
    PreferenceStore store(dir / "prefs");
    EXPECT_EQ(std::get<int32_t>(*store.Get("k")), 5);
    EXPECT_EQ(std::get<int32_t>(*store.Get("p")), 7);
    for (const char* bad : {"l", "m", "n", "o"}) EXPECT_EQ(store.Get(bad), nullptr) << bad;
}
