/*
 * Drives the static QokLogger against real files in a temporary data folder and checks rotation,
 * line layout, mailing and use from several threads. The logger is global state, so the fixture
 * points its folder, tick source and composer at the test's own before each test and undoes that
 * afterwards. A typical test opens the logger, logs a few lines and reads L1_QokLog.txt back,
 * while mailed text returns through the composer that received it. Open rotates the older files,
 * so its place in a test decides which file holds which line.
 */
#include "NuzoAppFramework/log/QokLogger.h"

#include "NuzoAppFramework/log/LogMailComposer.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/LogMailText.h"
#include "tests/support/SaveFailureCheck.h"
#include "tests/support/SettingsOnlyPlatform.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Nuzo::QokLogger;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Milliseconds, as the layout test shows: 3723500 prints as 01:02:3.50. Atomic because the logger
// may read the clock on several writer threads at once.
std::atomic<uint32_t> gFakeTicks{0};
uint32_t FakeTicks() { return gFakeTicks.load(); }

// Records the mails the logger hands to the platform.
class RecordingComposer : public Nuzo::LogMailComposer {
public:
    struct Mail {
        std::string recipient, subject, body;
    };

    // The body becomes text during the call, so a stored Mail needs nothing from the LogMailBody
    // later. The mail is recorded even when canSend is false; only the result tells the logger of
    // the failure.
    bool ComposeMail(const std::string& recipient, const std::string& subject, const Nuzo::LogMailBody& body) override {
        mails.push_back({recipient, subject, ZrTest::LogMailText(body)});
        return canSend;
    }

    bool canSend = true;
    std::vector<Mail> mails;
};

// Splits at each newline and drops it. A final newline adds no empty entry, so "a\nb\n" gives two
// lines and back() is the last line logged.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The logger writes into a temporary application data folder with a clock
// the test sets.
class QokLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is replaced, so that TearDown can put the same folder back.
        mPreviousFolder = Nuzo::GetAppDataFolder();
        Nuzo::SetAppDataFolder(dir.Path());
        QokLogger::SetTickSource(&FakeTicks);
        QokLogger::SetMailComposer(&composer);
        gFakeTicks = 0;
    }

    void TearDown() override {
        // Closes first, while the folder and composer still exist. Both are members of the fixture
        // and die after TearDown, so the logger must let go of the composer's address here. Many
        // tests have closed the log already, so a second Close has to be harmless.
        QokLogger::Close();
        QokLogger::SetMailComposer(nullptr);
        QokLogger::SetTickSource(nullptr);
        Nuzo::SetAppDataFolder(mPreviousFolder);
    }

    // Opens, writes one line and closes: one run of the program.
    void Run(const std::string& message) {
        // Open moves the earlier logs on by one, so each Run ends up alone in a fresh L1 unless
        // the rotation fails.
        QokLogger::Open();
        QokLogger::Log(__LINE__, "Run", message);
        QokLogger::Close();
    }

    ZrTest::TempDir dir;
    RecordingComposer composer;

private:
    std::string mPreviousFolder;
};

TEST_F(QokLoggerTest, EachOpenRotatesAndKeepsExactlyThreeFiles) {
    // Four runs for three places: the fourth Open moves three to L2 and two to L3, and run one
    // drops out.
    for (const char* run : {"run one", "run two", "run three", "run four"}) Run(run);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"L1_QokLog.txt", "L2_QokLog.txt", "L3_QokLog.txt"}));
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("- run four\n"));
    EXPECT_THAT(dir.ReadFile("L2_QokLog.txt"), HasSubstr("- run three\n"));
    EXPECT_THAT(dir.ReadFile("L3_QokLog.txt"), HasSubstr("- run two\n"));
    EXPECT_THAT(dir.ReadFile("L3_QokLog.txt"), Not(HasSubstr("run one")));
}

TEST_F(QokLoggerTest, OpenReportsWhatItFindsAndRenames) {
    const std::string path1 = dir / "L1_QokLog.txt";
    const std::string path2 = dir / "L2_QokLog.txt";
    const std::string path3 = dir / "L3_QokLog.txt";

    testing::internal::CaptureStdout();
    QokLogger::Open();
    // The number before a path is 1 if the file was there and 0 if not. On this first Open neither
    // is, so nothing is renamed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Attempting to Open Log files\n 0 : " + path1 + "\n 0 : " + path2 + "\n");

    testing::internal::CaptureStdout();
    // Opened again without a Close: the log from the first Open now exists and is rotated all the
    // same.
    QokLogger::Open();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Attempting to Open Log files\n 1 : " + path1 + "\n 0 : " +
                                                          path2 + "\nRenaming file : " + path1 + " -> " + path2 +
                                                          "\n");

    testing::internal::CaptureStdout();
    QokLogger::Open();
    // L2 has to move to L3 before L1 moves to L2; the other way round, L1 would replace the older
    // log before it was kept.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Attempting to Open Log files\n 1 : " + path1 + "\n 1 : " + path2 + "\nRenaming file : " + path2 +
                  " -> " + path3 + "\nRenaming file : " + path1 + " -> " + path2 + "\n");
}

// Files that cannot move on (here L2 cannot replace an L3 that is a folder
// with something in it) end the rotation with the reason; the last run's
// lines stay in L1, which this run continues.
TEST_F(QokLoggerTest, ALogThatCannotBeRotatedIsContinued) {
    const std::string path1 = dir / "L1_QokLog.txt";
    const std::string path2 = dir / "L2_QokLog.txt";
    const std::string path3 = dir / "L3_QokLog.txt";
    Run("the last run");
    // L2 is made a folder too, because the expected reason is ENOTEMPTY: that comes from renaming
    // a folder onto a filled one, while a plain file renamed onto a folder fails with another
    // error.
    std::filesystem::create_directories(path2 + "/kept");
    std::filesystem::create_directories(path3 + "/kept");

    testing::internal::CaptureStdout();
    Run("this run");
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_THAT(said, HasSubstr("Renaming file : " + path2 + " -> " + path3 + "\n\nlog rename 2->3 fail : -1 (" +
                                std::strerror(ENOTEMPTY) + ")\nContinuing " + path1 + " after the lines before it\n"));
    // Once 2->3 has failed, the 1->2 step is not tried, which is why L1 still holds the last run.
    EXPECT_THAT(said, Not(HasSubstr("Renaming file : " + path1)));
    const std::string text = dir.ReadFile("L1_QokLog.txt");
    const size_t last = text.find("- the last run\n");
    EXPECT_NE(last, std::string::npos) << text;
    EXPECT_GT(text.find("BUILD VERSION:", last), last) << "a new header after the last run's lines";
    EXPECT_GT(text.find("- this run\n"), last);
    EXPECT_TRUE(std::filesystem::exists(path3 + "/kept"));
}

TEST_F(QokLoggerTest, FileStartsWithDateTimeAndBuildVersion) {
    {
        // The platform's versions count only while this object lives. The header written inside
        // the block says 1.2(34); after the block the version string is back to ---(-1).
        ZrTest::SettingsOnlyPlatform platform;
        platform.Settings().shortVersion = L"1.2";
        platform.Settings().buildVersion = 34;
        QokLogger::Open();
        QokLogger::Close();
    }
    // MatchesRegex must match the whole text, so this also proves that Open and Close write
    // nothing besides the three header lines.
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"),
                MatchesRegex("[0-9]{4}/[0-9]{2}/[0-9]{2}-[0-9]{2}:[0-9]{2}:[0-9]{2}\n"
                             "BUILD VERSION:\nVidezidur Turbo 1\\.2\\(34\\)\n"));
    EXPECT_EQ(QokLogger::GetBuildVersionString(), "Videzidur Turbo ---(-1)");
}

TEST_F(QokLoggerTest, ProgramVersionStandsInWhereThePlatformNamesNone) {
    // The order of choice is the platform's version, then the program's, then the placeholder
    // ---(-1). The steps below go through all three.
    Nuzo::SetProgramVersion(L"1.0.0", 1);
    EXPECT_EQ(QokLogger::GetBuildVersionString(), "Videzidur Turbo 1.0.0(1)") << "no platform";
    {
        ZrTest::SettingsOnlyPlatform platform;
        EXPECT_EQ(QokLogger::GetBuildVersionString(), "Videzidur Turbo 1.0.0(1)") << "a platform without versions";
        platform.Settings().shortVersion = L"1.2";
        platform.Settings().buildVersion = 34;
        EXPECT_EQ(QokLogger::GetBuildVersionString(), "Videzidur Turbo 1.2(34)") << "the platform's own";
    }
    // The program version outlives the test, so it is cleared; otherwise 1.0.0(1) would turn up in
    // tests that expect the placeholder.
    Nuzo::SetProgramVersion(L"", -1);
    EXPECT_EQ(QokLogger::GetBuildVersionString(), "Videzidur Turbo ---(-1)");
}

TEST_F(QokLoggerTest, LinesFollowTheFixedLayout) {
    QokLogger::Open();
    QokLogger::Update();
    char frame[16];
    // The count fills ten columns, aligned right. It is asked of the logger because it depends on
    // how many updates ran before.
    std::snprintf(frame, sizeof frame, "%10d", QokLogger::GetFrameCount());

    struct Row {
        const char* name;
        bool warning;
        const char* function;
        uint32_t ticks;
        std::string expected;
    };
    // The function name is aligned right in 20 columns, so Load gets 16 spaces, and a longer name
    // is not cut. Hours and minutes have at least two digits, but seconds have no leading zero:
    // 3723500 ms is 1 h, 2 min and 3.5 s, giving 01:02:3.50. Hours do not wrap at a day or at 100:
    // 360000000 ms gives 100:00:0.00.
    const Row rows[] = {
        {"plain line", false, "GotoInterfaceState", 3723500,
         std::string("\t  GotoInterfaceState  ") + frame + " 01:02:3.50 - the message"},
        {"warning", true, "Load", 59990,
         std::string("WARNING: \t                Load  ") + frame + " 00:00:59.99 - the message"},
        {"long name in full", false, "AVeryLongFunctionNameIndeed", 0,
         std::string("\tAVeryLongFunctionNameIndeed  ") + frame + " 00:00:0.00 - the message"},
        {"over a hundred hours", false, "f", 360000000,
         std::string("\t                   f  ") + frame + " 100:00:0.00 - the message"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gFakeTicks = row.ticks;
        if (row.warning)
            QokLogger::Warn(__LINE__, row.function, std::string("the message"));
        else
            QokLogger::Log(__LINE__, row.function, std::string("the message"));
        QokLogger::Flush();
        // The rows share one log, so only its last line belongs to this row.
        EXPECT_EQ(Lines(dir.ReadFile("L1_QokLog.txt")).back(), row.expected);
    }
}

TEST_F(QokLoggerTest, UpdateCountsSteps) {
    // Compared as a difference, since the count need not start at zero here.
    const int before = QokLogger::GetFrameCount();
    QokLogger::Update();
    QokLogger::Update();
    EXPECT_EQ(QokLogger::GetFrameCount(), before + 2);
}

// A program killed between two steps keeps every line it printed: each is
// in the file before the call that wrote it returns, no flush or step after.
TEST_F(QokLoggerTest, EachLineIsInTheFileAsSoonAsItIsWritten) {
    QokLogger::Open();
    QokLogger::Log(__LINE__, "Close", std::string("closing on SIGHUP"));
    // Read while the log is open. A Flush, Update or Close before this check would hide a line
    // that was still buffered.
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("- closing on SIGHUP\n"));
    QokLogger::Warn(__LINE__, "Save", std::string("lost: the game"));
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("WARNING: \t"));
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("- lost: the game\n"));
}

TEST_F(QokLoggerTest, DisplayStringsAreWrittenAsUtf8) {
    QokLogger::Open();
    // In UTF-8 the first escaped character takes two bytes, C3 A9, and the second takes three, E2
    // 82 AC.
    QokLogger::Log(__LINE__, "Score", std::wstring(L"caf\u00E9 \u20AC"));
    QokLogger::Close();
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("- caf\xC3\xA9 \xE2\x82\xAC\n"));
}

TEST_F(QokLoggerTest, WithoutAFolderLinesReachStandardOutputOnly) {
    Nuzo::SetAppDataFolder("");
    testing::internal::CaptureStdout();
    QokLogger::Open();
    QokLogger::Log(__LINE__, "Orphan", std::string("still printed"));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("- still printed\n"));
    QokLogger::Close();
    // This folder was the data folder until the test changed it, so a file here would mean the
    // logger still used the old path.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// The log cannot say that it refuses its lines: standard error says it, once.
TEST_F(QokLoggerTest, ALogFolderThatRefusesWritesIsSaidOnceOnStandardError) {
    using Way = ZrTest::RefusedWrites::Way;
    // Each way of refusing is paired with the call that meets it first: a read-only folder already
    // fails the open, a full one lets the file open and fails the write. The word appears in the
    // expected message.
    const std::pair<Way, std::string> cases[] = {{Way::ReadOnly, "open"}, {Way::Full, "write"}};
    for (const auto& [way, call] : cases) {
        // A new capture for each case, so the counts start from zero. The second case expects its
        // own message, so having spoken in one run must not silence the next.
        ZrTest::ErrorCapture errors;
        std::string reason;
        {
            ZrTest::RefusedWrites refused(dir.Path(), way);
            // GTEST_SKIP returns from the whole test, not just from this case.
            if (!refused.Refusing()) GTEST_SKIP() << refused.Why();
            reason = refused.Reason();
            QokLogger::Open();
            // Three long lines with an update after each give the logger several chances to repeat
            // itself.
            for (int step = 0; step < 3; ++step) {
                QokLogger::Log(__LINE__, "Refused", std::string(2000, 'x'));
                QokLogger::Update();
            }
            QokLogger::Close();
        }
        const std::string said = "zororare: cannot " + call + " the log file " + (dir / "L1_QokLog.txt") + ": " + reason;
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), said), 1u) << errors.Text();
        // The full message contains these words once, so a count of one rules out a second
        // complaint in other wording.
        EXPECT_EQ(ZrTest::CountOf(errors.Text(), "the log file"), 1u) << errors.Text();
    }
}

TEST_F(QokLoggerTest, SendErrorLogsMailsTheLogsAndContinuesTheFile) {
    // The Open that follows moves this run to L2, so it is mailed as LOG2. With no third file
    // there is no LOG3 section.
    Run("older run");
    QokLogger::Open();
    QokLogger::Log(__LINE__, "Before", std::string("before mailing"));
    QokLogger::SetLogsRecipient("help@example.org");
    QokLogger::SendErrorLogs();
    QokLogger::Log(__LINE__, "After", std::string("after mailing"));
    QokLogger::Close();

    ASSERT_EQ(composer.mails.size(), 1u);
    const RecordingComposer::Mail& mail = composer.mails[0];
    EXPECT_EQ(mail.recipient, "help@example.org");
    EXPECT_EQ(mail.subject, QokLogger::GetBuildVersionString());
    EXPECT_THAT(mail.body, StartsWith("Dear Quokka, Attached is the connection log for Videzidur Turbo.\n\n\n"));
    EXPECT_THAT(mail.body, HasSubstr("before mailing\n\n<END LOG1>\n\n\n<BEGIN LOG2>\n"));
    EXPECT_THAT(mail.body, HasSubstr("older run"));
    EXPECT_THAT(mail.body, Not(HasSubstr("<BEGIN LOG3>")));
    EXPECT_THAT(mail.body, Not(HasSubstr("after mailing")));

    const std::vector<std::string> lines = Lines(dir.ReadFile("L1_QokLog.txt"));
    // Two headers of three lines and two messages: 0 to 2 the first header, 3 the line before
    // mailing, 4 to 6 the second header, 7 the line after. Mailing continues L1 and does not
    // rotate it.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "BUILD VERSION:");
    EXPECT_THAT(lines[3], HasSubstr("before mailing"));
    EXPECT_EQ(lines[5], "BUILD VERSION:") << "a second header after mailing";
    EXPECT_THAT(lines[7], HasSubstr("after mailing"));
}

// The composer says what became of the mail in the log; another thread logs
// on meanwhile. Both reach the file, and the other thread is not held while
// the composer has the mail.
class LoggingComposer : public Nuzo::LogMailComposer {
public:
    bool ComposeMail(const std::string&, const std::string&, const Nuzo::LogMailBody&) override {
        // Logs from inside the logger's own SendErrorLogs, on the same thread. A non-recursive
        // lock held across ComposeMail would hang here.
        QokLogger::Log(__LINE__, "Compose", std::string("the composer's own line"));
        other = std::thread([this] {
            QokLogger::Log(__LINE__, "Other", std::string("another thread's line"));
            logged = true;
        });
        // Waits on the flag instead of joining: if Log were blocked until ComposeMail returned, a
        // join here would never end.
        otherNotHeld = ZrTest::WaitUntil([this] { return logged.load(); });
        return true;
    }
    // Joined once the mailing is over (a held line ends only then).
    std::thread other;
    std::atomic<bool> logged{false};
    bool otherNotHeld = false;
};

TEST_F(QokLoggerTest, LinesWrittenWhileTheMailIsHandedOverReachTheFile) {
    LoggingComposer logging;
    QokLogger::SetMailComposer(&logging);
    QokLogger::Open();
    QokLogger::SendErrorLogs();
    // Joined before Close so that the line cannot come too late for the file, and before logging
    // is destroyed, as destroying a joinable std::thread terminates the program.
    logging.other.join();
    QokLogger::Close();
    EXPECT_TRUE(logging.otherNotHeld);
    const std::string file = dir.ReadFile("L1_QokLog.txt");
    EXPECT_THAT(file, HasSubstr("the composer's own line"));
    EXPECT_THAT(file, HasSubstr("another thread's line"));
}

// A Documents folder named in Latin-1, quoted in a line, puts a byte that
// is not UTF-8 into the current log: the mail goes all the same, the byte
// as it is, every time.
TEST_F(QokLoggerTest, ACurrentLogThatIsNotUtf8IsMailedAsItIs) {
    QokLogger::Open();
    // E9 opens a three-byte sequence in UTF-8 and the slash cannot continue it, so the line is not
    // valid UTF-8.
    QokLogger::Log(__LINE__, "Bytes", std::string("folder caf\xE9/"));
    for (int send = 0; send < 3; ++send) QokLogger::SendErrorLogs();
    ASSERT_EQ(composer.mails.size(), 3u);
    for (const RecordingComposer::Mail& mail : composer.mails)
        EXPECT_THAT(mail.body, HasSubstr(" - folder caf\xE9/\n"));
}

// A log the mail goes without is said in the log as well as in the mail;
// a platform with no composer says the logs were not mailed.
TEST_F(QokLoggerTest, WhatTheMailLeftOutAndAMailNotSentAreSaidInTheLog) {
    QokLogger::Open();
    // Made after Open, whose rotation would otherwise deal with an existing L2 first.
    ZrTest::MakeSymlink(dir / "L2_QokLog.txt", dir / "elsewhere");
    QokLogger::SendErrorLogs();
    ASSERT_EQ(composer.mails.size(), 1u);
    EXPECT_THAT(composer.mails[0].body, HasSubstr("<LOG2 LEFT OUT: L2_QokLog.txt: a link, not read through>"));
    // A null composer stands for a platform that has none.
    QokLogger::SetMailComposer(nullptr);
    QokLogger::SendErrorLogs();
    QokLogger::Close();
    const std::string log = dir.ReadFile("L1_QokLog.txt");
    EXPECT_THAT(log, HasSubstr("WARNING: \t       SendErrorLogs"));
    EXPECT_THAT(log, HasSubstr(" - log mail: left out L2_QokLog.txt (a link, not read through)\n"));
    EXPECT_THAT(log, HasSubstr(" - no mail composer on this platform: the logs are not mailed\n"));
}

TEST_F(QokLoggerTest, MailingReportsWhetherTheComposerCouldSend) {
    QokLogger::Open();
    composer.canSend = false;
    // The composer's answer is passed on as the result; having no composer counts as false too.
    EXPECT_FALSE(QokLogger::MailErrorLog());
    QokLogger::Open();
    composer.canSend = true;
    EXPECT_TRUE(QokLogger::MailErrorLog());
    QokLogger::SetMailComposer(nullptr);
    EXPECT_FALSE(QokLogger::MailErrorLog());
}

// Lines from other threads must neither touch a closed file nor fall into
// the moment the file is closed for mailing.
TEST_F(QokLoggerTest, LinesFromManyThreadsAllReachTheFileWhileMailing) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    QokLogger::Open();
    // Each line is also printed, so the capture keeps 2000 of them out of the test's output. Its
    // text is dropped further down.
    testing::internal::CaptureStdout();
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i)
                QokLogger::Log(__LINE__, "Writer", "thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // Mails twenty times while the writers run, so that lines meet the file in every stage of a
    // mailing.
    for (int i = 0; i < 20; ++i) QokLogger::SendErrorLogs();
    for (std::thread& writer : writers) writer.join();
    testing::internal::GetCapturedStdout();
    QokLogger::Close();

    int written = 0;
    for (const std::string& text : Lines(dir.ReadFile("L1_QokLog.txt"))) {
        // Skips the headers that mailing adds between the writers' lines.
        if (text.find("Writer") == std::string::npos) continue;
        // The whole line must match, so two threads' lines run together would fail. The time is
        // zero because the fake clock stands still.
        EXPECT_THAT(text, MatchesRegex("\t              Writer +[0-9]+ 00:00:0\\.00 - thread [0-9] line [0-9]+"));
        ++written;
    }
    // Exactly 4 * 500 = 2000: a lost line and a doubled one both show.
    EXPECT_EQ(written, kThreads * kLines);
}

TEST_F(QokLoggerTest, AFailedAssertWritesNothingAndTheProgramGoesOn) {
    QokLogger::Open();
    QokLogger::Flush();
    // Kept whole, so that the comparison after the asserts catches any added byte.
    const std::string before = dir.ReadFile("L1_QokLog.txt");
    testing::internal::CaptureStdout();
    QokLogger::QokAssert(false);
    QokLogger::QokAssert(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    QokLogger::Flush();
    EXPECT_EQ(dir.ReadFile("L1_QokLog.txt"), before);
    QokLogger::Log(__LINE__, "After", std::string("still logging"));
    QokLogger::Close();
    EXPECT_THAT(dir.ReadFile("L1_QokLog.txt"), HasSubstr("- still logging\n"));
}

} // namespace
