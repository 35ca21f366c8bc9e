// What a failed save says at each moment: while a later save point exists,
// that the changes wait; at the program's end, once per file still unsaved,
// what is lost; when its changes are given up, that they are lost. Real
// files in a folder that refuses writes, standard error through a pipe and
// the log in a folder of its own.
#include "NuzoAppFramework/log/SaveFailureNotice.h"

#include "tests/support/SaveFailureCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using ZrTest::CountOf;
using ZrTest::RefusedWrites;

constexpr const char* kGame = "the classic game in progress (level 2, 1,350 points)";
constexpr const char* kWaits = "the changes wait in memory";

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { Nuzo::ResetSaveFailures(); }
    void TearDown() override { Nuzo::ResetSaveFailures(); }

    bool Save(const std::string& name, const std::string& unsaved = Nuzo::kUnsavedChanges) {
        return Nuzo::SaveOwnFile(mDir / name, "bytes", 5, 0600, unsaved);
    }
    // How many lines of the text say that the file could not be saved, for
    // the system's reason (and the call that met it), with the rest.
    size_t LinesSaying(const std::string& text, const std::string& lead, const std::string& name,
                       const std::string& rest) const {
        const std::string start = lead + (mDir / name) + " could not be saved (" + mReason + " (";
        size_t count = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(start);
            if (at != std::string::npos && line.find(")), " + rest, at) != std::string::npos) ++count;
        }
        return count;
    }
    // Standard error and the log say the file's loss, each the given number
    // of times.
    void ExpectLost(const std::string& name, const std::string& rest, size_t times = 1) {
        EXPECT_EQ(LinesSaying(mErrors.Text(), "zororare: ", name, rest), times) << mErrors.Text();
        EXPECT_EQ(LinesSaying(mLog.Text(), "- ", name, rest), times) << mLog.Text();
    }

    ZrTest::TempDir mDir;
    ZrTest::OwnLog mLog;
    ZrTest::ErrorCapture mErrors;
    std::string mReason;
};

TEST_F(SaveFailureNoticeTest, TheEndOfTheProgramSaysOnceWhatEachFileStillUnsavedLoses) {
    {
        RefusedWrites refused(mDir.Path(), RefusedWrites::Way::ReadOnly);
        if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
        mReason = refused.Reason();
        EXPECT_FALSE(Save("normal.sav", "an older game"));
        EXPECT_FALSE(Save("saved-later"));
        EXPECT_FALSE(Save("unchanged"));
        Nuzo::BeginLastSaves();
        // The last saves: the game's newest state, a first failure, and one
        // with nothing the file lacks.
        EXPECT_FALSE(Save("normal.sav", kGame));
        EXPECT_FALSE(Save("profile.dat", "the changes to your high scores"));
        EXPECT_FALSE(Save("unchanged", ""));
    }
    EXPECT_EQ(CountOf(mErrors.Text(), kWaits), 3u) << "said while a later save could take the changes";
    EXPECT_TRUE(Save("saved-later"));
    EXPECT_EQ(CountOf(mErrors.Text(), "could not be saved"), 0u) << "nothing lost is said before the end";

    Nuzo::SayWhatIsLost();
    Nuzo::SayWhatIsLost();
    ExpectLost("normal.sav", std::string("and the game is closing; lost: ") + kGame);
    ExpectLost("profile.dat", "and the game is closing; lost: the changes to your high scores");
    ExpectLost("unchanged", "and the game is closing; nothing is lost, as it already holds everything");
    EXPECT_EQ(CountOf(mErrors.Text(), "saved-later"), 1u) << "a file saved again loses nothing";
    EXPECT_EQ(CountOf(mErrors.Text(), "an older game"), 0u) << "the loss is the last save's";

    // A save that fails after the end has no later one: its loss is said at
    // once; one already said stays silent.
    RefusedWrites refused(mDir.Path(), RefusedWrites::Way::ReadOnly);
    EXPECT_FALSE(Save("normal.sav", kGame));
    EXPECT_FALSE(Save("preferences.txt"));
    ExpectLost("normal.sav", "and the game is closing");
    ExpectLost("preferences.txt", "and the game is closing; lost: its changes since it was last saved");
    EXPECT_EQ(CountOf(mErrors.Text(), kWaits), 3u);
}

// A refused write of exactly what the file holds loses nothing: alone it is
// not said at all; after changes that waited, the end says nothing is lost.
TEST_F(SaveFailureNoticeTest, ARefusedWriteOfWhatTheFileHoldsLosesNothing) {
    for (const char* name : {"same", "changed-back"}) std::ofstream(mDir / name, std::ios::binary) << "bytes";
    std::ofstream(mDir / "longer", std::ios::binary) << "bytes and more";
    {
        RefusedWrites refused(mDir.Path(), RefusedWrites::Way::ReadOnly);
        if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
        mReason = refused.Reason();
        EXPECT_FALSE(Save("same", kGame));
        EXPECT_FALSE(Nuzo::SaveOwnFile(mDir / "changed-back", "other", 5, 0600, kGame));
        EXPECT_FALSE(Save("longer", kGame));
        Nuzo::BeginLastSaves();
        EXPECT_FALSE(Save("same", kGame));
        EXPECT_FALSE(Save("changed-back", kGame));
    }
    EXPECT_EQ(CountOf(mErrors.Text(), kWaits), 2u) << mErrors.Text();
    EXPECT_EQ(CountOf(mErrors.Text(), "/same"), 0u) << "the file holds what the save would write";
    Nuzo::SayWhatIsLost();
    ExpectLost("changed-back", "and the game is closing; nothing is lost, as it already holds everything");
    ExpectLost("longer", std::string("and the game is closing; lost: ") + kGame);
    EXPECT_EQ(CountOf(mErrors.Text(), "/same"), 0u) << mErrors.Text();
}

TEST_F(SaveFailureNoticeTest, ChangesGivenUpAreSaidLostOnceAndForgottenOnesSayNothing) {
    const std::string why = "a new game replaces the one it was to keep";
    {
        RefusedWrites refused(mDir.Path(), RefusedWrites::Way::ReadOnly);
        if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
        mReason = refused.Reason();
        EXPECT_FALSE(Save("normal.sav", kGame));
        EXPECT_FALSE(Save("timed.sav", "the action game in progress (level 1, 90 points)"));
    }
    Nuzo::GiveUpUnsaved(mDir / "normal.sav", why);
    Nuzo::GiveUpUnsaved(mDir / "normal.sav", why);
    Nuzo::GiveUpUnsaved(mDir / "endless.sav", why);
    ExpectLost("normal.sav", "and " + why + "; lost: " + kGame);
    EXPECT_EQ(CountOf(mErrors.Text(), "endless.sav"), 0u) << "a file whose save did not fail lost nothing";

    Nuzo::ForgetUnsaved(mDir / "timed.sav");
    Nuzo::SayWhatIsLost();
    EXPECT_EQ(CountOf(mErrors.Text(), "could not be saved"), 1u) << "given up or forgotten, nothing is left to say";

    // A file given up fails anew as a new file would.
    Nuzo::ResetSaveFailures();
    RefusedWrites refused(mDir.Path(), RefusedWrites::Way::ReadOnly);
    EXPECT_FALSE(Save("normal.sav", kGame));
    EXPECT_EQ(CountOf(mErrors.Text(), "cannot save " + (mDir / "normal.sav") + ": " + mReason), 2u);
}

} // namespace
