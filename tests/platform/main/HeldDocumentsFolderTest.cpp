// The guard over the Documents folder a program holds, on real folders and
// real locks: a folder at the path that came in place of the held one is
// taken, unless another copy holds it or took it after this one started; a
// deleted folder is made again and taken; the saves and the log follow what
// the guard says; many threads saving at once as the folder is replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "NuzoAppFramework/log/LogMailAlert.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/log/SaveFailureNotice.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/main/DocumentsFolderLock.h"
#include "platform/main/HeldDocumentsFolder.h"
#include "platform/main/HolderMark.h"
#include "tests/support/CountOf.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Nuzo::DocumentsFolderLock;
using Outcome = DocumentsFolderLock::Outcome;

// A folder "home/" in a folder of the test's own, locked by this process
// and guarded as the program guards its Documents folder.
struct HeldHome {
    HeldHome() {
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
        const DocumentsFolderLock lock = Nuzo::LockDocumentsFolder(path);
        EXPECT_EQ(lock.outcome, Outcome::Held) << lock.reason;
        EXPECT_TRUE(Nuzo::MarkHolder(path, self));
        guard = std::make_unique<Nuzo::HeldDocumentsFolder>(path, lock.descriptor, self);
    }
    Nuzo::DocumentsFolderCheck BeforeWriting(const std::string& name = "profile.dat") {
        return guard->BeforeWritingAt(path + name);
    }

    ZrTest::TempDir place;
    const std::string path = place / "home/";
    const std::string renamed = place / "home.old/";
    const Nuzo::RunIdentity self = Nuzo::ThisRun();
    std::unique_ptr<Nuzo::HeldDocumentsFolder> guard;
};

// What a start on the folder finds, as another copy would.
std::string WhatAnotherCopyFinds(const std::string& folder) {
    const DocumentsFolderLock lock = Nuzo::LockDocumentsFolder(folder);
    if (lock.descriptor >= 0) ::close(lock.descriptor);
    return lock.outcome == Outcome::Held ? "free" : lock.outcome == Outcome::InUse ? "in use" : lock.reason;
}

// In one step, so that no writer finds the path empty meanwhile: a new
// folder made beside it and exchanged with it.
void RenameAndMakeAgain(HeldHome& home) {
    ASSERT_EQ(::mkdir(home.renamed.c_str(), 0700), 0);
    ASSERT_EQ(::renameat2(AT_FDCWD, home.path.c_str(), AT_FDCWD, home.renamed.c_str(), RENAME_EXCHANGE), 0);
}

// The folder at the path marked as taken by a run that the test makes up.
void MarkedBy(HeldHome& home, const Nuzo::RunIdentity& run) {
    ASSERT_NO_FATAL_FAILURE(RenameAndMakeAgain(home));
    ASSERT_TRUE(Nuzo::MarkHolder(home.path, run));
}

Nuzo::RunIdentity Shifted(const Nuzo::RunIdentity& run, long long started, const std::string& boot = "") {
    return {boot.empty() ? run.boot : boot, run.process + 1, run.started + started};
}

std::string UsedSince(const HeldHome& home, pid_t process) {
    return "the Documents folder " + home.path +
           " was replaced, and the folder there now was taken by another zororare (process " + std::to_string(process) +
           ") after this one started";
}

TEST(HeldDocumentsFolder, TakesAFolderInPlaceOfItsOwnUnlessAnotherCopyHasIt) {
    int otherCopy = -1;
    const struct {
        const char* name;
        std::function<void(HeldHome&)> replace;
        bool taken;
        std::function<std::string(const HeldHome&)> refusal;
    } cases[] = {
        {"the folder held", [](HeldHome&) {}, false, nullptr},
        {"renamed, an empty folder in its place", RenameAndMakeAgain, true, nullptr},
        {"deleted, nothing in its place", [](HeldHome& h) { fs::remove_all(h.path); }, true, nullptr},
        {"renamed, a copy of it in its place",
         [](HeldHome& h) {
             fs::copy(h.path, h.place / "copy");
             ASSERT_EQ(::rename(h.path.c_str(), h.renamed.c_str()), 0);
             ASSERT_EQ(::rename((h.place / "copy").c_str(), h.path.c_str()), 0);
         },
         true, nullptr},
        {"a folder an earlier run took", [](HeldHome& h) { MarkedBy(h, Shifted(h.self, -1)); }, true, nullptr},
        {"a folder taken in another boot", [](HeldHome& h) { MarkedBy(h, Shifted(h.self, 1000, "another-boot")); },
         true, nullptr},
        {"a folder a later run took", [](HeldHome& h) { MarkedBy(h, Shifted(h.self, 1)); }, false,
         [](const HeldHome& h) { return UsedSince(h, h.self.process + 1); }},
        {"a folder a run of the same moment took", [](HeldHome& h) { MarkedBy(h, Shifted(h.self, 0)); }, false,
         [](const HeldHome& h) { return UsedSince(h, h.self.process + 1); }},
        {"a folder another copy holds",
         [&](HeldHome& h) {
             RenameAndMakeAgain(h);
             otherCopy = Nuzo::LockDocumentsFolder(h.path).descriptor;
         },
         false,
         [](const HeldHome& h) {
             return "the Documents folder " + h.path +
                    " was replaced, and the folder there now is in use by "
                    "another zororare (process " +
                    std::to_string(getpid()) + ")";
         }},
        {"a file in its place",
         [](HeldHome& h) {
             ASSERT_EQ(::rename(h.path.c_str(), h.renamed.c_str()), 0);
             h.place.WriteFile("home", "not a folder");
         },
         false,
         [](const HeldHome& h) {
             return "the Documents folder " + h.path +
                    " was replaced, and what is there now cannot be locked (Not a "
                    "directory)";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldHome home;
        ASSERT_NO_FATAL_FAILURE(c.replace(home));
        const Nuzo::DocumentsFolderCheck check = home.BeforeWriting();
        EXPECT_EQ(check.refusal, c.refusal ? c.refusal(home) : "");
        EXPECT_EQ(!check.replacedFolderTaken.empty(), c.taken) << check.replacedFolderTaken;
        // Asked again, the guard answers the same, and takes nothing twice.
        const Nuzo::DocumentsFolderCheck again = home.BeforeWriting("sub/game.sav");
        EXPECT_EQ(again.refusal, check.refusal);
        EXPECT_EQ(again.replacedFolderTaken, "");
        // Paths elsewhere are not its to judge.
        EXPECT_EQ(home.guard->BeforeWritingAt(home.place / "elsewhere").refusal, "");
        if (c.taken) {
            // The folder at the path is held and marked; the old one, if
            // any, is free for another copy.
            EXPECT_EQ(WhatAnotherCopyFinds(home.path), "in use");
            EXPECT_EQ(Nuzo::ReadHolderMark(home.path, home.self).taken, Nuzo::HolderMark::Taken::NotSinceThisRun);
            if (fs::exists(home.renamed)) {
                EXPECT_EQ(WhatAnotherCopyFinds(home.renamed), "free");
            }
            EXPECT_EQ(fs::status(home.path).permissions() & fs::perms::all, fs::perms::owner_all);
        }
        if (otherCopy >= 0) {
            ::close(otherCopy);
            otherCopy = -1;
        } else if (!check.refusal.empty() && fs::is_directory(home.path)) {
            EXPECT_EQ(WhatAnotherCopyFinds(home.path), "free") << "a refused folder is left unlocked";
        }
    }
}

// The path named another way (relative steps, a doubled slash) is inside
// the folder all the same.
TEST(HeldDocumentsFolder, JudgesThePathHoweverItIsWritten) {
    HeldHome home;
    ASSERT_NO_FATAL_FAILURE(MarkedBy(home, Shifted(home.self, 1)));
    for (const std::string& path :
         {home.path + "profile.dat", home.path + "./sub/../profile.dat", home.place.Path() + "//home/profile.dat",
          home.path.substr(0, home.path.size() - 1)})
        EXPECT_NE(home.guard->BeforeWritingAt(path).refusal, "") << path;
    for (const std::string& path :
         {home.place / "home.old/profile.dat", home.place / "homely/profile.dat", home.path + "../profile.dat"})
        EXPECT_EQ(home.guard->BeforeWritingAt(path).refusal, "") << path;
}

// The guard as the program sets it: the saves it refuses wait in memory,
// are said once while the game runs and said lost at the close, and the
// other copy's files stay as they were; the log stays in the file it had.
class GuardedSaves : public ::testing::Test {
protected:
    void SetUp() override {
        Nuzo::ResetSaveFailures();
        Nuzo::SetAppDataFolder(home.path);
        Nuzo::QokLogger::Open();
        Nuzo::SetDocumentsFolderGuard(home.guard.get());
    }
    void TearDown() override {
        Nuzo::SetDocumentsFolderGuard(nullptr);
        Nuzo::QokLogger::Close();
        Nuzo::SetAppDataFolder("");
        Nuzo::ResetSaveFailures();
    }
    std::string OldLog() const {
        Nuzo::QokLogger::Flush();
        return home.place.ReadFile("home.old/L1_QokLog.txt");
    }

    HeldHome home;
};

TEST_F(GuardedSaves, AreRefusedInAFolderAnotherCopyTookAndSaidLostAtTheClose) {
    ASSERT_NO_FATAL_FAILURE(MarkedBy(home, Shifted(home.self, 1)));
    const std::string reason = UsedSince(home, home.self.process + 1);
    home.place.WriteFile("home/profile.dat", "the other copy's profile");
    home.place.WriteFile("home/preferences.txt", "the same preferences");
    ZrTest::ErrorCapture errors;
    const struct {
        const char* file;
        const char* bytes;
        const char* unsaved;
        std::string said;    // while the game runs
        std::string atClose; // what is lost
    } cases[] = {
        {"profile.dat", "this copy's profile", "the test's changes",
         "cannot save " + home.path + "profile.dat: " + reason, "lost: the test's changes"},
        {"turbo_cache", "this copy's cache", "", "cannot save " + home.path + "turbo_cache: " + reason,
         "nothing is lost, as this copy saved all of it before the folder was replaced"},
        {"preferences.txt", "the same preferences", "the test's settings", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(Nuzo::SaveOwnFile(home.path + c.file, c.bytes, std::strlen(c.bytes), 0600, c.unsaved));
        EXPECT_FALSE(Nuzo::SaveOwnFile(home.path + c.file, c.bytes, std::strlen(c.bytes), 0600, c.unsaved));
        const std::string line = "zororare: " + c.said + "; the file keeps what it held";
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), line), c.said.empty() ? 0u : 1u) << errors.Text();
    }
    EXPECT_EQ(home.place.ReadFile("home/profile.dat"), "the other copy's profile");
    EXPECT_FALSE(home.place.Exists("home/turbo_cache"));
    EXPECT_FALSE(Nuzo::RemoveOwnFile(home.path + "profile.dat"));
    EXPECT_TRUE(home.place.Exists("home/profile.dat"));

    Nuzo::BeginLastSaves();
    Nuzo::SayWhatIsLost();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string line = "zororare: " + home.path + c.file + " could not be saved (" + reason +
                                 "), and the game is closing; " + c.atClose + "\n";
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), line), c.atClose.empty() ? 0u : 1u) << errors.Text();
    }
    // The log stays in the file it had, in the folder as renamed; the
    // other copy's folder gets none.
    EXPECT_EQ(ZrTest::CountOf(OldLog(), "cannot save " + home.path + "profile.dat"), 1u);
    EXPECT_FALSE(home.place.Exists("home/L1_QokLog.txt"));
}

// Send Logs with the folder another copy took makes no mail of that copy's
// logs: the press ends in the failure alert, and the log, still in the old
// folder and going on there, says why.
TEST_F(GuardedSaves, SendLogsInAFolderAnotherCopyTookEndsInTheFailureAlert) {
    ASSERT_NO_FATAL_FAILURE(MarkedBy(home, Shifted(home.self, 1)));
    const std::string reason = UsedSince(home, home.self.process + 1);
    std::vector<std::string> alerts;
    Nuzo::SetLogMailAlertPresenter(
        [&alerts](const std::string& title, const std::string&, const std::string&) { alerts.push_back(title); });
    Nuzo::QokLogger::SendErrorLogs();
    Nuzo::SetLogMailAlertPresenter({});
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!"});
    Nuzo::QokLogger::Log(__LINE__, __FUNCTION__, "after the press");
    EXPECT_EQ(ZrTest::CountOf(OldLog(), "no log mail: " + reason), 1u) << OldLog();
    EXPECT_EQ(ZrTest::CountOf(OldLog(), "after the press"), 1u) << OldLog();
    EXPECT_FALSE(home.place.Exists("home/L1_QokLog.txt"));
}

TEST_F(GuardedSaves, GoIntoAFolderTakenInPlaceOfTheOneHeldAndTheLogGoesOnThere) {
    Nuzo::QokLogger::Log(__LINE__, __FUNCTION__, "before the folder was replaced");
    ASSERT_NO_FATAL_FAILURE(RenameAndMakeAgain(home));
    EXPECT_TRUE(Nuzo::SaveOwnFile(home.path + "profile.dat", "saved", 5));
    Nuzo::QokLogger::Log(__LINE__, __FUNCTION__, "after the folder was replaced");
    Nuzo::QokLogger::Flush();
    EXPECT_EQ(home.place.ReadFile("home/profile.dat"), "saved");
    EXPECT_FALSE(home.place.Exists("home.old/profile.dat"));
    const std::string log = home.place.ReadFile("home/L1_QokLog.txt");
    EXPECT_EQ(ZrTest::CountOf(log, "the Documents folder " + home.path +
                                       " was replaced under the running game: the game holds the folder there now"),
              1u)
        << log;
    EXPECT_EQ(ZrTest::CountOf(log, "after the folder was replaced"), 1u) << log;
    EXPECT_EQ(ZrTest::CountOf(log, "before the folder was replaced"), 0u) << log;
    EXPECT_EQ(ZrTest::CountOf(OldLog(), "after the folder was replaced"), 0u);
}

// Savers on several threads while the folder is renamed and made again
// under them: one takes the new folder, every save after that lands there,
// and the log moves once.
TEST_F(GuardedSaves, FromManyThreadsTakeTheNewFolderOnce) {
    constexpr int kThreads = 4, kSavesAfter = 20;
    std::atomic<bool> replaced{false};
    std::atomic<int> savesBefore{0}, failures{0};
    std::vector<std::thread> savers;
    for (int t = 0; t < kThreads; ++t)
        savers.emplace_back([&, t] {
            const std::string path = home.path + "file" + std::to_string(t);
            for (int after = 0; after < kSavesAfter;) {
                const bool replacedBefore = replaced.load();
                const bool saved = Nuzo::SaveOwnFile(path, "x", 1);
                if (!replacedBefore)
                    ++savesBefore;
                else if (++after; !saved)
                    ++failures;
            }
        });
    // The savers are under way before the folder goes.
    while (savesBefore.load() < kThreads * 3) std::this_thread::yield();
    RenameAndMakeAgain(home);
    replaced = true;
    for (std::thread& saver : savers) saver.join();
    EXPECT_EQ(failures.load(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_TRUE(home.place.Exists("home/file" + std::to_string(t))) << t;
    Nuzo::QokLogger::Flush();
    EXPECT_EQ(ZrTest::CountOf(home.place.ReadFile("home/L1_QokLog.txt"), "was replaced under the running game"), 1u);
    EXPECT_EQ(WhatAnotherCopyFinds(home.renamed), "free");
}

} // namespace
