// The player profile over real files in a temporary folder: the exact bytes
// of a saved profile, files of every older version, foreign and damaged
// files, the score-table rules and the round trip.

#include "source/profile/Profile.h"

#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "tests/source/profile/ProfileBytes.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

using Nuzo::HighScoreEntry;
using Nuzo::Profile;
using ZrTest::ProfileBytes;

namespace {

// Spelled out here instead of taken from Profile::kMagic, so that a changed constant in the game
// makes the byte tests fail. The value fits a positive int32_t.
constexpr int32_t kMagic = static_cast<int32_t>(0x691BEEF4);

// Each test gets its own fixture object and so its own folder. A Profile saves in its destructor,
// so one held by a test body writes to the folder while mDir still exists.
class ProfileTest : public ::testing::Test {
protected:
    std::string PathOf() const { return mDir / "profile.dat"; }
    // Replaces whatever is at the path, then constructs a profile, which reads the file in its
    // constructor.
    std::unique_ptr<Profile> LoadFrom(const std::string& bytes) {
        mDir.WriteFile("profile.dat", bytes);
        return std::make_unique<Profile>(PathOf());
    }
    // Gives the defaults only while the folder holds no profile; after a save it loads that file,
    // and several tests use it to read back.
    std::unique_ptr<Profile> Fresh() { return std::make_unique<Profile>(PathOf()); }

    ZrTest::TempDir mDir;
};

void ExpectDefaults(const Profile& p) {
    // A set bit means that the hint is done. 0x200 is 1 << 9, so a new profile has hint 9 done and
    // wants the others.
    EXPECT_EQ(p.mHintFlags, 0x200u);
    EXPECT_EQ(p.mGamesPlayed, 0);
    EXPECT_EQ(p.mSfxVolume, 1.0);
    EXPECT_EQ(p.mMusicVolume, 0.45);
    EXPECT_EQ(p.mMusicOff, 0);
    for (int stat : p.mStats) EXPECT_EQ(stat, 0);
    for (int mode = 0; mode < Profile::kNumModes; ++mode) {
        EXPECT_EQ(p.GetScoreCount(mode), 0);
        EXPECT_EQ(p.mLastScorePos[mode], -1);
        // A default HighScoreEntry stands for an empty place, so all places of the table are
        // compared, beyond the ones GetScoreCount looks at.
        for (const HighScoreEntry& entry : p.mScores[mode]) EXPECT_EQ(entry, HighScoreEntry{});
    }
    EXPECT_EQ(p.mLastMode, -1);
    EXPECT_FALSE(p.mAutoRenewBoosts);
    EXPECT_TRUE(p.mLastName.empty());
    EXPECT_EQ(p.mClassicPlayTicks + p.mTurboPlayTicks + p.mTurboPortraitTicks + p.mTurboLandscapeTicks, 0);
}

TEST_F(ProfileTest, WithoutAFileEveryFieldHasItsDefault) {
    auto p = Fresh();
    ExpectDefaults(*p);
    EXPECT_FALSE(p->LoadedDamagedFile());
    EXPECT_TRUE(p->WantsHint(0));
    EXPECT_FALSE(p->WantsHint(9));
}

// --- the exact bytes of version 6 ----------------------------------------------

std::string GoldenVersion6() {
    // The bytes are put together by hand, in file order, so that loading and saving are both held
    // to the same fixed layout. The hint flags 0x241 are bits 0, 6 and 9.
    ProfileBytes b;
    b.Int(kMagic).Int(6).Int(0x241).Int(7).Double(0.5).Double(0.25);
    // The statistics run 1, 11, 21 up to 181. No two are equal, so a skipped or swapped one shows.
    for (int i = 0; i < 19; ++i) b.Int(i * 10 + 1);
    b.Str(3, "Ana").Int(900).Int(3);
    // The stored length counts characters, not bytes: this name has 3 characters in 4 bytes of
    // UTF-8. With the entry above and the three empty places below, mode 0 has its five places.
    b.Str(3, "Zo\xC3\xAB").Int(500).Int(2);
    b.EmptyPlaces(3);
    b.EmptyPlaces(5 * 8); // modes 1 to 8
    // One character of four UTF-8 bytes, outside the 16-bit range, so the count stored is 1. It
    // sits in mode 9, the last table, where a table too many or too few before it would show.
    b.Str(1, "\xF0\x9F\x92\x8E").Int(1200).Int(0);
    b.EmptyPlaces(4);
    b.Int(1).Int(-1);                 // last positions of modes 0 and 1
    b.Int(1).Int(0);                  // music off, last mode
    b.Str(3, "Zo\xC3\xAB");           // last name
    b.Byte(1);                        // auto-renew
    b.Int(100).Int(200).Int(150).Int(50);
    return b.Bytes();
}

// Produces in memory what the golden bytes hold. The flags are set directly, because DisableHint
// would write the file at once.
void FillGoldenProfile(Profile& p) {
    p.mHintFlags = 0x241;
    p.mGamesPlayed = 7;
    p.mSfxVolume = 0.5;
    p.mMusicVolume = 0.25;
    for (int i = 0; i < Profile::kNumStats; ++i) p.mStats[i] = i * 10 + 1;
    // The order of the entries matters. Mode 9 comes first so that mode 0 ends as the last mode,
    // and the 500 points go in after the 900, which leaves place 1 as the last position of mode 0.
    p.EnterScore(L"\U0001F48E", 9, 1200, 0);
    p.EnterScore(L"Ana", 0, 900, 3);
    p.EnterScore(L"Zo\u00EB", 0, 500, 2);
    p.mMusicOff = 1;
    // Set by hand, since EnterScore leaves the last name alone; UpdateScoreName is what changes
    // it.
    p.mLastName = L"Zo\u00EB";
    p.mAutoRenewBoosts = true;
    p.mClassicPlayTicks = 100;
    p.mTurboPlayTicks = 200;
    p.mTurboPortraitTicks = 150;
    p.mTurboLandscapeTicks = 50;
}

TEST_F(ProfileTest, SaveWritesTheExactBytesOfVersion6) {
    auto p = Fresh();
    FillGoldenProfile(*p);
    ASSERT_TRUE(p->Save());
    std::string written = mDir.ReadFile("profile.dat");
    // The length 8 is passed because the version's zero bytes would otherwise end the string
    // early. Magic and size are checked before the whole, so a failure points to its cause sooner.
    EXPECT_EQ(written.substr(0, 8), std::string("\xF4\xEE\x1B\x69\x06\x00\x00\x00", 8));
    EXPECT_EQ(written.size(), GoldenVersion6().size());
    EXPECT_EQ(written, GoldenVersion6());
}

TEST_F(ProfileTest, GoldenFileLoadsIntoEveryField) {
    auto p = LoadFrom(GoldenVersion6());
    EXPECT_FALSE(p->LoadedDamagedFile());
    EXPECT_EQ(p->mHintFlags, 0x241u);
    EXPECT_EQ(p->mGamesPlayed, 7);
    EXPECT_EQ(p->mSfxVolume, 0.5);
    EXPECT_EQ(p->mMusicVolume, 0.25);
    // The last of the 19 statistics: 18 * 10 + 1 = 181.
    EXPECT_EQ(p->mStats[18], 181);
    EXPECT_EQ(p->mScores[0][1], (HighScoreEntry{L"Zo\u00EB", 500, 2}));
    EXPECT_EQ(p->mScores[9][0], (HighScoreEntry{L"\U0001F48E", 1200, 0}));
    EXPECT_EQ(p->mLastScorePos[0], 1);
    // Mode 9 has a score, but the file stores last positions for modes 0 and 1 only, so the others
    // load as -1.
    EXPECT_EQ(p->mLastScorePos[9], -1);
    EXPECT_EQ(p->mLastMode, 0);
    EXPECT_EQ(p->mLastName, L"Zo\u00EB");
    EXPECT_TRUE(p->mAutoRenewBoosts);
    EXPECT_EQ(p->mTurboLandscapeTicks, 50);
}

// --- older, newer, foreign and damaged files --------------------------------------

// A file of the given version: versions 3 and 4 carry 18 statistics and the
// tables of modes 0 and 1 only.
ProfileBytes VersionFile(int version, uint32_t hints, int32_t magic = kMagic) {
    // Versions up to 4 lack the nineteenth statistic and the tables from mode 2 on. The fields
    // after the tables are the same for all versions, so a reader that takes the wrong branch
    // misreads everything behind it.
    const bool old = version <= 4;
    ProfileBytes b;
    b.Int(magic).Int(version).Int(static_cast<int32_t>(hints)).Int(3).Double(0.75).Double(0.5);
    // Statistic i holds 100 + i, so the last is 117 in the old layout and 118 in the new one.
    for (int i = 0; i < (old ? 18 : 19); ++i) b.Int(100 + i);
    b.Str(2, "Bo").Int(700).Int(4).EmptyPlaces(4);
    b.Str(2, "Cy").Int(300).Int(1).EmptyPlaces(4);
    if (!old) {
        b.EmptyPlaces(5);                                 // mode 2
        b.Str(2, "Di").Int(800).Int(5).EmptyPlaces(4);    // mode 3
        b.EmptyPlaces(5 * 6);                             // modes 4 to 9
    }
    // In order: last positions of modes 0 and 1, music off, last mode, last name, auto-renew and
    // the four play counters.
    b.Int(0).Int(0).Int(0).Int(1).Str(2, "Cy").Byte(0).Int(1).Int(2).Int(3).Int(4);
    return b;
}

// One file and what must come of it. damaged is the expected LoadedDamagedFile(), which is true
// for files cut short but false for a foreign magic or version; check looks at the loaded fields.
struct LoadRow {
    const char* name;
    std::string bytes;
    bool damaged;
    std::function<void(const Profile&)> check;
};

// hasMode3 stands for the layout from version 5 on. Without it the table of mode 3 must be empty
// and statistic 18 must keep its default of 0.
void ExpectVersionFileFields(const Profile& p, bool hasMode3) {
    EXPECT_EQ(p.mGamesPlayed, 3);
    EXPECT_EQ(p.mSfxVolume, 0.75);
    EXPECT_EQ(p.mScores[0][0], (HighScoreEntry{L"Bo", 700, 4}));
    EXPECT_EQ(p.mScores[1][0], (HighScoreEntry{L"Cy", 300, 1}));
    EXPECT_EQ(p.GetScoreCount(3), hasMode3 ? 1 : 0);
    EXPECT_EQ(p.GetScoreCount(9), 0);
    EXPECT_EQ(p.mStats[17], 117);
    EXPECT_EQ(p.mStats[18], hasMode3 ? 118 : 0);
    EXPECT_EQ(p.mLastMode, 1);
    EXPECT_EQ(p.mLastName, L"Cy");
    EXPECT_EQ(p.mTurboLandscapeTicks, 4);
}

std::vector<LoadRow> LoadRows() {
    const std::string v6 = VersionFile(6, 0x41).Bytes();
    // Counted back from the end: 2 bytes of length, 2 letters, 1 byte of auto-renew and 16 bytes
    // of counters, 21 in all. A change to the tail of VersionFile has to be followed here.
    const size_t lastNameAt = v6.size() - (2 + 2 + 1 + 16);
    return {
        {"version 6 keeps hint 9 clear", v6, false,
         [](const Profile& p) {
             EXPECT_EQ(p.mHintFlags, 0x41u);
             ExpectVersionFileFields(p, true);
         }},
        {"version 7 reads like version 6", VersionFile(7, 0x41).Bytes(), false,
         [](const Profile& p) {
             EXPECT_EQ(p.mHintFlags, 0x41u);
             ExpectVersionFileFields(p, true);
         }},
        {"version 5 marks hint 9 done", VersionFile(5, 0x41).Bytes(), false,
         [](const Profile& p) {
             // The stored 0x41 gains bit 9: 0x41 | 0x200 = 0x241. From version 6 on the bit is
             // taken as the file has it.
             EXPECT_EQ(p.mHintFlags, 0x241u);
             ExpectVersionFileFields(p, true);
         }},
        {"version 4 has 18 statistics and two tables", VersionFile(4, 0x1).Bytes(), false,
         [](const Profile& p) {
             EXPECT_EQ(p.mHintFlags, 0x201u);
             ExpectVersionFileFields(p, false);
         }},
        {"version 3 reads like version 4", VersionFile(3, 0x0).Bytes(), false,
         [](const Profile& p) {
             EXPECT_EQ(p.mHintFlags, 0x200u);
             ExpectVersionFileFields(p, false);
         }},
        {"version 2 is ignored", VersionFile(2, 0x41).Bytes(), false, ExpectDefaults},
        {"another magic is ignored", VersionFile(6, 0x41, 0x12345678).Bytes(), false, ExpectDefaults},
        {"an empty file keeps the defaults", std::string(), true, ExpectDefaults},
        {"a cut header keeps the defaults", v6.substr(0, 6), true, ExpectDefaults},
        {"a cut volume keeps the default volumes", v6.substr(0, 20), true,
         [](const Profile& p) {
             // 20 bytes hold the four leading integers and half of the first volume. The integers
             // are kept, and neither volume is taken.
             EXPECT_EQ(p.mHintFlags, 0x41u);
             EXPECT_EQ(p.mGamesPlayed, 3);
             EXPECT_EQ(p.mSfxVolume, 1.0);
             EXPECT_EQ(p.mMusicVolume, 0.45);
         }},
        {"a file cut in the statistics keeps the rest", v6.substr(0, 32 + 4 * 5 + 2), true,
         [](const Profile& p) {
             // 32 bytes of integers and volumes, then five whole statistics and 2 bytes of the
             // sixth. Statistic 4 is the last one read; 5 and everything after it stay at their
             // defaults.
             EXPECT_EQ(p.mMusicVolume, 0.5);
             EXPECT_EQ(p.mStats[4], 104);
             EXPECT_EQ(p.mStats[5], 0);
             EXPECT_EQ(p.GetScoreCount(0), 0);
         }},
        {"a cut last name keeps the tables", v6.substr(0, lastNameAt + 3), true,
         [](const Profile& p) {
             // The cut leaves the length 2 but a single letter. The name is dropped rather than
             // shortened, and the counters after it are not read.
             EXPECT_EQ(p.mScores[3][0], (HighScoreEntry{L"Di", 800, 5}));
             EXPECT_EQ(p.mLastMode, 1);
             EXPECT_TRUE(p.mLastName.empty());
             EXPECT_EQ(p.mClassicPlayTicks, 0);
         }},
        {"a cut last counter keeps its default", v6.substr(0, v6.size() - 2), true,
         [](const Profile& p) {
             // Only 2 of the last counter's 4 bytes are left, so it stays 0 instead of taking a
             // partial value; the counter before it is whole.
             EXPECT_EQ(p.mTurboPortraitTicks, 3);
             EXPECT_EQ(p.mTurboLandscapeTicks, 0);
         }},
    };
}

TEST_F(ProfileTest, FilesOfEveryKindLoadIntoTheExpectedFields) {
    for (const LoadRow& row : LoadRows()) {
        SCOPED_TRACE(row.name);
        // The profile of the row before saved itself when its iteration ended; LoadFrom writes
        // over that file, so the rows do not affect each other.
        auto p = LoadFrom(row.bytes);
        EXPECT_EQ(p->LoadedDamagedFile(), row.damaged);
        row.check(*p);
    }
}

TEST_F(ProfileTest, AFolderInPlaceOfTheFileKeepsTheDefaults) {
    // The folder has something in it, so the test can tell a folder moved whole from an empty one
    // put in its place.
    std::filesystem::create_directories(mDir / "profile.dat/inside");
    std::string keptAs;
    {
        auto p = Fresh();
        ExpectDefaults(*p);
        // Copied out because the check of the moved folder comes after the profile has been
        // destroyed.
        keptAs = p->MovedAsidePath();
        EXPECT_TRUE(p->Save()) << "the folder was moved out of the way";
    }
    EXPECT_TRUE(std::filesystem::is_directory(keptAs + "/inside")) << "the folder is kept whole";
}

TEST_F(ProfileTest, StoredVolumesAreClampedToTheirRange) {
    struct Row {
        const char* name;
        double stored;
        // The effects volume expected after loading. Not a number cannot be clamped, as it is
        // neither above nor below a limit, so there the default of 1.0 is expected.
        double sfx;
    } rows[] = {
        {"above one", 3.5, 1.0},
        {"below zero", -2.0, 0.0},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 1.0},
        {"in range", 0.3, 0.3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProfileBytes b;
        // The file ends after the two volumes. That counts as a cut file, but whole fields before
        // the cut are still loaded, so the clamping can be seen.
        b.Int(kMagic).Int(6).Int(0).Int(0).Double(row.stored).Double(row.stored);
        auto p = LoadFrom(b.Bytes());
        EXPECT_EQ(p->mSfxVolume, row.sfx);
        // Both comparisons are false for not a number, so they also show that no such value got
        // through.
        EXPECT_GE(p->mMusicVolume, 0.0);
        EXPECT_LE(p->mMusicVolume, 1.0);
    }
}

// --- hints ---------------------------------------------------------------------

TEST_F(ProfileTest, HintBitsOutsideTheFlagsAreAlwaysWanted) {
    auto p = Fresh();
    p->DisableHint(3);
    EXPECT_FALSE(p->WantsHint(3));
    p->EnableHint(3);
    EXPECT_TRUE(p->WantsHint(3));
    // The flags have 32 bits, 0 to 31. Shifting by -1, 32 or 100 is undefined, so such numbers
    // must change no bit, and the check of the flags below finds just the default bit 9.
    for (int n : {-1, 32, 100}) {
        p->DisableHint(n);
        EXPECT_TRUE(p->WantsHint(n)) << n;
    }
    EXPECT_EQ(p->mHintFlags, 0x200u);
}

// A tip answered during a run is on disk at once: a run killed before its
// exit does not bring it back. Marking a hint done again writes nothing.
TEST_F(ProfileTest, AHintMarkedDoneIsWrittenAtOnce) {
    auto p = Fresh();
    p->mGamesPlayed = 7;
    p->DisableHint(5);
    // Reads the file while p is still alive, so what it finds was written by DisableHint and not
    // by p's destructor.
    Profile afterAKill(PathOf());
    EXPECT_FALSE(afterAKill.WantsHint(5));
    EXPECT_EQ(afterAKill.mGamesPlayed, 7) << "the whole profile as it stood";
    // Marker text in place of the profile: any save by the second DisableHint would replace it.
    mDir.WriteFile("profile.dat", "left as it was");
    p->DisableHint(5);
    EXPECT_EQ(mDir.ReadFile("profile.dat"), "left as it was");
}

// --- score tables ------------------------------------------------------------------

void SetTable(Profile& p, int mode, std::initializer_list<int> scores) {
    // Fills the places directly, without EnterScore, so a test can set up a table that the entry
    // rules would not produce, such as one with a gap.
    int pos = 0;
    for (int score : scores) p.mScores[mode][pos++] = HighScoreEntry{L"old", score, score > 0 ? 1 : -1};
}

TEST_F(ProfileTest, ScoreEntryFollowsTheTableRules) {
    struct Row {
        const char* name;
        std::initializer_list<int> table;
        int score;
        int expectedPos;
        // The five scores from the top after the entry. In the first row the new 500 takes place
        // 1, the old 500 moves to 2 and the 300 to 3.
        std::vector<int> after;
    };
    const Row rows[] = {
        {"equal score goes above the old one", {900, 500, 300, -1, -1}, 500, 1, {900, 500, 500, 300, -1}},
        {"equal to the fifth replaces it", {900, 800, 700, 600, 500}, 500, 4, {900, 800, 700, 600, 500}},
        {"below all five is not entered", {900, 800, 700, 600, 500}, 400, -1, {900, 800, 700, 600, 500}},
        {"zero is not entered", {-1, -1, -1, -1, -1}, 0, -1, {-1, -1, -1, -1, -1}},
        {"a best score pushes the last out", {900, 800, 700, 600, 500}, 1000, 0, {1000, 900, 800, 700, 600}},
        {"the first score of a table", {-1, -1, -1, -1, -1}, 10, 0, {10, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh would otherwise load the tables and the last mode 3 of an earlier row, and the
        // check for a last mode of -1 would fail.
        std::filesystem::remove(PathOf()); // the previous row saved its profile
        auto p = Fresh();
        SetTable(*p, 3, row.table);
        // Asking for the place changes nothing and must agree with the entry that follows. Asked
        // again afterwards it gives the same place, because an equal score goes above the one just
        // entered.
        EXPECT_EQ(p->GetScorePos(3, row.score), row.expectedPos);
        EXPECT_EQ(p->EnterScore(L"new", 3, row.score, 7), row.expectedPos);
        EXPECT_EQ(p->GetScorePos(3, row.score), row.expectedPos);
        for (int pos = 0; pos < 5; ++pos) EXPECT_EQ(p->mScores[3][pos].score, row.after[pos]) << "place " << pos;
        if (row.expectedPos >= 0) {
            // Scores alone cannot show the replacement of an equal fifth place, where the table
            // reads the same before and after; the name and the 7 can.
            EXPECT_EQ(p->mScores[3][row.expectedPos], (HighScoreEntry{L"new", row.score, 7}));
            EXPECT_EQ(p->mLastScorePos[3], row.expectedPos);
            EXPECT_EQ(p->mLastMode, 3);
        } else {
            EXPECT_EQ(p->mLastMode, -1);
        }
    }
}

TEST_F(ProfileTest, ScoreCountStopsAtTheFirstEmptyPlace) {
    auto p = Fresh();
    // The zero at place 2 ends the count at 2, although a score of 300 stands behind it.
    SetTable(*p, 0, {900, 500, 0, 300, -1});
    EXPECT_EQ(p->GetScoreCount(0), 2);
    const wchar_t* name = nullptr;
    int score = 0, extra = 0;
    p->GetScoreInfo(0, 1, &name, &score, &extra);
    EXPECT_STREQ(name, L"old");
    EXPECT_EQ(score, 500);
    EXPECT_EQ(extra, 1);
}

TEST_F(ProfileTest, RenamingAndResettingTouchOnlyTheirFields) {
    auto p = Fresh();
    p->EnterScore(L"Player", 1, 250, 2);
    // Renaming an entry also makes the new name the last name used, which resetting the scores
    // later leaves alone.
    p->UpdateScoreName(1, 0, L"Eve");
    EXPECT_EQ(p->mScores[1][0].name, L"Eve");
    EXPECT_EQ(p->mLastName, L"Eve");
    p->mStats[0] = 250;
    p->ResetHighScores();
    EXPECT_EQ(p->GetScoreCount(1), 0);
    EXPECT_EQ(p->mLastScorePos[1], -1);
    EXPECT_EQ(p->mLastMode, 1);
    EXPECT_EQ(p->mLastName, L"Eve");
    EXPECT_EQ(p->mStats[0], 250);
}

// --- saving ---------------------------------------------------------------------------

TEST_F(ProfileTest, SavedProfileLoadsBackWithEveryStoredField) {
    {
        auto p = Fresh();
        FillGoldenProfile(*p);
        // Entered last, so the last mode becomes 3, while the last position of mode 0 stays 1.
        p->EnterScore(L"Ty", 3, 40, 1);
    } // the destructor saves
    auto q = Fresh();
    EXPECT_EQ(q->mHintFlags, 0x241u);
    EXPECT_EQ(q->mMusicVolume, 0.25);
    for (int i = 0; i < Profile::kNumStats; ++i) EXPECT_EQ(q->mStats[i], i * 10 + 1);
    EXPECT_EQ(q->mScores[0][0], (HighScoreEntry{L"Ana", 900, 3}));
    EXPECT_EQ(q->mScores[3][0], (HighScoreEntry{L"Ty", 40, 1}));
    EXPECT_EQ(q->mScores[9][0], (HighScoreEntry{L"\U0001F48E", 1200, 0}));
    EXPECT_EQ(q->mLastScorePos[0], 1);
    EXPECT_EQ(q->mLastScorePos[3], -1) << "only modes 0 and 1 keep their last position";
    EXPECT_EQ(q->mLastMode, 3);
    EXPECT_EQ(q->mLastName, L"Zo\u00EB");
    EXPECT_TRUE(q->mAutoRenewBoosts);
    EXPECT_EQ(q->mTurboPortraitTicks, 150);
}

TEST_F(ProfileTest, FailedSaveReportsAndKeepsThePreviousFile) {
    const std::string before = GoldenVersion6();
    mDir.WriteFile("profile.dat", before);
    auto p = Fresh();
    p->mGamesPlayed = 99;
    {
        // 16 bytes are fewer than a profile needs, so the save fails while writing. The limit ends
        // with the block, and the later save can succeed.
        ZrTest::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(p->Save());
    }
    // The old file must be whole, byte for byte, so a save may not write into it before the new
    // content is complete.
    EXPECT_EQ(mDir.ReadFile("profile.dat"), before);
    // A stale temporary folder from an earlier run no longer blocks a save.
    std::filesystem::create_directories(mDir / "profile.dat.tmp/x");
    EXPECT_TRUE(p->Save());
    EXPECT_EQ(Profile(PathOf()).mGamesPlayed, 99);
}

TEST_F(ProfileTest, AFailedSaveIsSaidOnceUntilASaveSucceeds) {
    using Way = ZrTest::RefusedWrites::Way;
    auto p = Fresh();
    ASSERT_TRUE(p->Save());
    for (Way way : {Way::ReadOnly, Way::Full}) {
        const std::string skipped =
            ZrTest::ExpectFailedSavesSaidOnce(mDir.Path(), "profile.dat", way, [&] {
                // The counter goes up before each attempt, so every save has something new to
                // write.
                ++p->mGamesPlayed;
                return p->Save();
            });
        if (!skipped.empty()) GTEST_SKIP() << skipped;
    }
}

// A profile that cannot be saved as the game closes names the parts of it
// that the file lacks: those changed since it was read or last saved. One
// whose file already holds it all says nothing.
TEST_F(ProfileTest, AProfileUnsavedAtTheEndSaysWhichOfItsPartsAreLost) {
    // said is the end of the expected message. High scores include the last name, options include
    // the volumes and the music switch, and games played and play ticks are the counters no screen
    // shows.
    const struct {
        const char* name;
        std::function<void(Profile&)> change;
        std::string said; // empty: no line at all
    } cases[] = {
        {"nothing changed", [](Profile&) {}, ""},
        {"a score", [](Profile& p) { p.EnterScore(L"Ann", 0, 900, 2); }, "lost: the changes to your high scores\n"},
        {"a statistic and the music",
         [](Profile& p) {
             ++p.mStats[Profile::kStatGemsCollected];
             p.mMusicOff = 1;
         },
         "lost: the changes to your statistics and options\n"},
        {"a game left before its first move", [](Profile& p) { ++p.mGamesPlayed; },
         "lost: the play counters no screen shows\n"},
        {"all four",
         [](Profile& p) {
             p.mLastName = L"Bo";
             ++p.mStats[Profile::kStatGemsCollected];
             p.mClassicPlayTicks += 100;
             p.mSfxVolume = 0.25; // a hint marked done is written at once
         },
         "lost: the changes to your high scores, statistics and options, and the play counters no screen shows\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of failed saves is shared by the whole process, so each row starts by
        // clearing what earlier rows or tests left in it.
        Nuzo::ResetSaveFailures();
        auto p = Fresh();
        p->mGamesPlayed = 3;
        // This save sets what the file holds, and only changes made after it may be named as lost.
        // Later rows load the file of the row before, so they add to values or set ones that
        // differ.
        ASSERT_TRUE(p->Save()) << "what the file holds from here";
        c.change(*p);
        ZrTest::OwnLog log;
        // Capturing starts after the successful save and the change, so the text holds only what
        // the refused save causes.
        ZrTest::ErrorCapture errors;
        {
            ZrTest::RefusedWrites refused(mDir.Path(), ZrTest::RefusedWrites::Way::ReadOnly);
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            // The order is part of what is tested: the last saves are announced, the save fails,
            // and only then is the loss put into words.
            Nuzo::BeginLastSaves();
            EXPECT_FALSE(p->Save());
            Nuzo::SayWhatIsLost();
        }
        if (c.said.empty()) {
            // Save still returns false here, but with nothing lost there must be no message.
            EXPECT_EQ(errors.Text(), "");
        } else {
            EXPECT_EQ(ZrTest::CountOf(errors.Text(), PathOf() + " could not be saved"), 1u) << errors.Text();
            EXPECT_EQ(ZrTest::CountOf(errors.Text(), c.said), 1u) << errors.Text();
        }
        // Done by hand after the refusal has ended with its block, so that the destructor can
        // write the file the next row loads.
        p.reset(); // saves what the first save held, and the changes
    }
    // Leaves no failed save on record for the tests that run after this one.
    Nuzo::ResetSaveFailures();
}

} // namespace
