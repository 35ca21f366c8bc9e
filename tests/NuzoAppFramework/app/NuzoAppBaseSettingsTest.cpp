/*
 * Checks what the application keeps between runs and how it writes it. Settings go from the
 * preference file into memory with ReadFromRegistry and back with WriteToRegistry or Shutdown, and
 * the InProgress mark is set by the first and cleared by the others. The tests look at the file
 * through a separate store, so they see what was really written. Property maps live in memory only
 * as far as these tests go, and whole files are written and read by path.
 */
#include "tests/NuzoAppFramework/app/AppFixture.h"

#include "NuzoAppFramework/app/FileIO.h"
#include "NuzoAppFramework/core/Buffer.h"
#include "tests/support/FileFixtures.h"
#include "platform/prefs/FilePreferenceStore.h"

#include <cstring>
#include <sys/stat.h>

using namespace Nuzo;
using ZrTest::AppFixture;

namespace {
int32_t StoredInteger(const std::string& file, const std::string& key) {
    // A new store reads the file itself, not the application's memory. An absent key gives -999,
    // which no volume or flag here can equal.
    FilePreferenceStore store(file);
    const FilePreferenceStore::Value* value = store.Get(key);
    return value ? std::get<int32_t>(*value) : -999;
}
} // namespace

TEST_F(AppFixture, VolumesSurviveRunsWithoutDrifting) {
    const std::string prefs = mHome / "preferences.txt";
    // Volumes are whole percents in the file and fractions in memory. In doubles 0.29 * 100 falls
    // just under 29, so a truncating conversion would write 28 and lose one on each run.
    for (int32_t stored : {57, 29, 58, 85, 0, 100}) {
        SCOPED_TRACE(stored);
        FilePreferenceStore(prefs).Set("MusicVolume", stored);
        mApp->SetPreferenceFile(prefs); // a new run reads the file afresh
        mApp->ReadFromRegistry();
        EXPECT_EQ(StoredInteger(prefs, "InProgress"), 1) << "marked while running";
        mApp->WriteToRegistry();
        EXPECT_EQ(StoredInteger(prefs, "MusicVolume"), stored);
        EXPECT_EQ(StoredInteger(prefs, "InProgress"), 0);
    }
}

TEST_F(AppFixture, ShutdownWritesSettingsAndClearsInProgress) {
    const std::string prefs = mHome / "preferences.txt";
    mApp->ReadFromRegistry();
    mApp->Mute();
    // Two mutes and one unmute leave a count of one, so the file must say muted.
    mApp->Mute();
    mApp->Unmute();
    EXPECT_TRUE(mApp->IsMuted());
    mApp->Shutdown();
    EXPECT_EQ(StoredInteger(prefs, "Muted"), 1);
    EXPECT_EQ(StoredInteger(prefs, "InProgress"), 0);
    EXPECT_EQ(StoredInteger(prefs, "SfxVolume"), 85);

    struct stat info {};
    ASSERT_EQ(stat(prefs.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 lets only the owner read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AppFixture, SettingsOfAnotherKindAreIgnored) {
    const std::string prefs = mHome / "preferences.txt";
    FilePreferenceStore(prefs).Set("SfxVolume", std::string("loud"));
    mApp->ReadFromRegistry();
    // The text is not converted, and the default of 0.85 stays.
    EXPECT_DOUBLE_EQ(mApp->mSfxVolume, 0.85);
}

TEST_F(AppFixture, StringSettingNeverWritesPastTheCallersBuffer) {
    const char text[] = "abcdef";
    // The size of 7 counts the terminating zero, which the string comparison below relies on.
    ASSERT_TRUE(mApp->RegistryWrite("Name", 0, reinterpret_cast<const unsigned char*>(text), sizeof(text)));
    unsigned char buffer[8];
    std::memset(buffer, 0x7E, sizeof(buffer));
    // The length passed in is the room in the buffer. The 0x7E filling shows any byte written past
    // it, and the odd starting kind shows that a successful read sets it.
    unsigned long kind = 9, length = 4;
    EXPECT_FALSE(mApp->RegistryRead("Name", &kind, buffer, &length)) << "7 bytes do not fit in 4";
    EXPECT_EQ(buffer[4], 0x7E);
    length = 7;
    EXPECT_TRUE(mApp->RegistryRead("Name", &kind, buffer, &length));
    EXPECT_EQ(kind, 0u);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "abcdef");
    EXPECT_EQ(buffer[7], 0x7E);
}

TEST_F(AppFixture, MuteNestsAndVolumesApplyAfterUnmute) {
    mApp->Unmute();
    EXPECT_EQ(mApp->mMuteCount, 0) << "unmute at zero stays at zero";
    mApp->Mute();
    mApp->SetSfxVolume(0.5);
    EXPECT_DOUBLE_EQ(mApp->GetSfxVolume(), 0.5);
    mApp->Unmute();
    EXPECT_FALSE(mApp->IsMuted());
}

TEST_F(AppFixture, PropertyMaps) {
    mApp->SetBoolean("flag", true);
    mApp->SetBoolean("flag", false);
    EXPECT_FALSE(mApp->mProperties.mBoolProps["flag"]);
    mApp->SetString("only a string", L"7");
    // Each type has its own map, so the string "7" is not seen as an integer and the default 0
    // comes back.
    EXPECT_EQ(mApp->GetInteger("only a string"), 0);
    EXPECT_EQ(mApp->GetString("absent", L"fallback"), L"fallback");
    EXPECT_EQ(mApp->GetString("only a string"), L"7");
}

TEST_F(AppFixture, FilesAreWrittenWholeOrNotAtAll) {
    const std::string path = mHome / "saves/profile.dat";
    const std::string first = "first version";
    ASSERT_TRUE(mApp->WriteBytesToFile(path, first.data(), first.size())) << "creates the folder";
    EXPECT_EQ(mHome.ReadFile("saves/profile.dat"), first);

    const std::string second = "second version";
    {
        // The limit lasts for this block. It cuts the 14 bytes off after 4, and the earlier file
        // must still be there in full.
        ZrTest::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(mApp->WriteBytesToFile(path, second.data(), second.size()));
    }
    EXPECT_EQ(mHome.ReadFile("saves/profile.dat"), first);

    Buffer buffer;
    EXPECT_FALSE(mApp->ReadBufferFromFile(mHome / "absent.dat", &buffer));
    EXPECT_FALSE(mApp->ReadBufferFromFile(mHome / "saves", &buffer)) << "a folder is no file";
    ASSERT_TRUE(mApp->ReadBufferFromFile(path, &buffer));
    EXPECT_EQ(buffer.GetDataLen(), static_cast<int32_t>(first.size()));
    EXPECT_TRUE(mApp->FileExists(path));
}
