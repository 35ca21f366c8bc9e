// The log mail: handed to a mail client when there is one, the logs written
// whole to an attached file in the Documents folder, the client watched and
// never waited for; each way it ends said in the log as it is. A missing
// client, one that cannot be started and one that refuses the mail leave it
// in a message file, with an alert naming the file; only a mail that could
// not be written shows the failure alert, as in a Documents folder that
// another copy took in place of the game's. The attachments do not pile up:
// the three newest stay, and any a program started for it still runs for.
#include "platform/sdl/SdlMailComposer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "NetText/NetText.h"
#include "NuzoAppFramework/log/LogMailBody.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "platform/sdl/LogMailFiles.h"
#include "tests/platform/main/GuardedDocumentsFolder.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/LogMailText.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

using namespace Nuzo;

namespace {

const LogMailDevice kDevice{"x86_64", "Linux 6", "Videzidur Turbo 1.0(1)"};

// The composer writes into a Documents folder of its own and logs into a
// log folder of its own; the mails' logs come from a third.
class MailFixture : public ::testing::Test {
protected:
    MailFixture() : MailFixture(std::string()) {}
    // A Documents folder of that name inside the temporary one.
    explicit MailFixture(const std::string& documentsName)
        : mDocumentsPath(documentsName.empty() ? mTemporary.Path() : mTemporary / documentsName),
          mComposer((std::filesystem::create_directories(mDocumentsPath), mDocumentsPath)) {
        mComposer.SetAlertPresenter(
            [this](const std::string& title, const std::string& message, const std::string& button) {
                mAlerts.push_back(title + "|" + message + "|" + button);
            });
    }
    void SetUp() override {
        mPreviousLogFolder = GetAppDataFolder();
        SetAppDataFolder(mLogs.Path());
        QokLogger::Open();
    }
    void TearDown() override {
        QokLogger::Close();
        SetAppDataFolder(mPreviousLogFolder);
        for (const pid_t left : mLeftRunning) kill(left, SIGKILL);
    }

    // A mail whose current log holds the text.
    LogMailBody Body(const std::string& log) {
        mMailLogs.WriteFile("L1_QokLog.txt", log);
        return LogMailBody::Take(kDevice, {mMailLogs / "L1_QokLog.txt", mMailLogs / "L2_QokLog.txt",
                                           mMailLogs / "L3_QokLog.txt"});
    }
    bool Compose(const std::string& log) { return mComposer.ComposeMail("support@example.com", "1.0", Body(log)); }

    // A mail client that keeps its arguments, one a line, and a copy of the
    // file it was asked to attach, then runs the given shell line ("exit 0").
    void InstallClient(const std::string& end) {
        mTools.WriteFile("mailer",
                         "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n"
                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args\"\n"
                         "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" \"$d/attached\"; shift; done\n" +
                             end + "\n");
        chmod((mTools / "mailer").c_str(), 0755);
        mComposer.SetMailProgram(mTools / "mailer");
    }
    // Polls as the loop does until the client has been seen to end.
    void WaitForClientEnd() {
        ASSERT_TRUE(ZrTest::WaitUntil([this] {
            mComposer.Poll();
            return !mComposer.ClientRunning();
        }));
    }
    std::string LogFile() const { return mLogs.ReadFile("L1_QokLog.txt"); }
    // The file the client was last asked to attach.
    std::string LastAttachment() const {
        const std::string args = mTools.ReadFile("args");
        const size_t at = args.find("\n--attach\n");
        if (at == std::string::npos) return "<no attachment>";
        const size_t from = at + 10;
        return args.substr(from, args.find('\n', from) - from);
    }
    // The files the mail left in the Documents folder, by extension, sorted.
    std::vector<std::string> DocumentsWith(const std::string& extension) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDocumentsPath))
            if (entry.path().extension() == extension) names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string ReadDocument(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string SavedAlert(const std::string& path) {
        return "Logs Saved|No mail client could take the log mail, so it was written to " + path + ".|OK";
    }
    // The kept message's attachment, decoded.
    static std::string AttachedInMessage(const std::string& message) {
        const std::string start = "Content-Transfer-Encoding: base64\r\n\r\n";
        const size_t from = message.find(start);
        const size_t to = message.find("--=_QokLogMail_=--");
        if (from == std::string::npos || to == std::string::npos) return "<no attachment>";
        std::string joined;
        for (char c : message.substr(from + start.size(), to - from - start.size()))
            if (c != '\r' && c != '\n') joined += c;
        return Base64Decode(joined).value_or("<not Base64>");
    }

    ZrTest::TempDir mTemporary;
    std::string mDocumentsPath;
    ZrTest::TempDir mTools;
    ZrTest::TempDir mLogs;
    ZrTest::TempDir mMailLogs;
    std::string mPreviousLogFolder;
    SdlMailComposer mComposer;
    std::vector<std::string> mAlerts;
    std::vector<pid_t> mLeftRunning;
};

// No argument holds the logs: a mail past the kernel's 128 KiB limit on one
// argument reaches the client as one of a few bytes does, and the logs are
// the attachment's bytes as they are.
TEST_F(MailFixture, TheMailClientGetsTheLogsAttachedWhateverTheirSize) {
    InstallClient("exit 0");
    for (const size_t size : {size_t{9}, size_t{300 * 1024}}) {
        SCOPED_TRACE(size);
        std::string log(size, 'x');
        log.replace(0, 9, "caf\xE9 \0\n\xFF", 9);
        const LogMailBody body = Body(log);
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", body));
        WaitForClientEnd();
        const std::string newest = LastAttachment();
        ASSERT_TRUE(std::filesystem::exists(newest));
        const std::string name = std::filesystem::path(newest).filename();
        EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nThe logs are attached: " + name +
                                               "\n--attach\n" + newest + "\nsupport@example.com\n");
        EXPECT_TRUE(mTools.ReadFile("attached") == ZrTest::LogMailText(body));
        EXPECT_NE(LogFile().find("log mail handed to " + (mTools / "mailer") + ", the logs attached from " + newest),
                  std::string::npos);
        EXPECT_NE(LogFile().find("mailer took the log mail"), std::string::npos);
        EXPECT_TRUE(DocumentsWith(".eml").empty());
        EXPECT_TRUE(mAlerts.empty());
    }
}

TEST_F(MailFixture, AnOptionLikeRecipientIsLeftOut) {
    InstallClient("exit 0");
    ASSERT_TRUE(mComposer.ComposeMail("--attach=/etc/passwd", "1.0", Body("log")));
    WaitForClientEnd();
    EXPECT_EQ(mTools.ReadFile("args").find("passwd"), std::string::npos);
}

// The short text names what the attachment goes without, as the body does.
TEST_F(MailFixture, ALogLeftOutIsNamedInTheMailsText) {
    InstallClient("exit 0");
    ZrTest::MakeFifo(mMailLogs / "L3_QokLog.txt");
    ASSERT_TRUE(Compose("log"));
    WaitForClientEnd();
    EXPECT_NE(mTools.ReadFile("args").find(
                  ".txt; left out: L3_QokLog.txt (not a regular file)\n--attach\n"),
              std::string::npos)
        << mTools.ReadFile("args");
}

// A client that stays open (xdg-email running a mail program that was not
// running) holds nothing: the mail is handed over and the game goes on.
TEST_F(MailFixture, AClientThatStaysOpenIsWatchedNotWaitedFor) {
    ZrTest::MakeFifo(mTools / "close");
    InstallClient("read line < \"$d/close\"");
    ASSERT_TRUE(Compose("log"));
    ASSERT_TRUE(ZrTest::WaitUntil([this] { return mTools.Exists("attached"); }));
    mComposer.Poll();
    EXPECT_TRUE(mComposer.ClientRunning());
    std::ofstream(mTools / "close") << "sent\n";
    WaitForClientEnd();
    EXPECT_NE(LogFile().find("mailer took the log mail"), std::string::npos);
    EXPECT_TRUE(mAlerts.empty());
}

// xdg-email exits 3 when no mail program is set up, 4 when it fails; a
// client killed by a signal never said whether it took the mail, and the
// attached logs stay where the log says.
TEST_F(MailFixture, EachWayTheClientEndsIsSaidAsItIs) {
    struct Case {
        const char* what;
        const char* end;
        const char* logged;
        bool kept;
    };
    const Case cases[] = {
        {"no mail program", "exit 3", "mailer could not take the log mail (exit status 3)", true},
        {"failure", "exit 1", "mailer could not take the log mail (exit status 1)", true},
        {"killed", "kill -KILL $$",
         "mailer ended before it said whether it took the log mail (killed by signal 9 (Killed)); the logs stay in ",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        InstallClient(c.end);
        const LogMailBody body = Body(std::string("log of ") + c.what);
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", body));
        WaitForClientEnd();
        EXPECT_NE(LogFile().find(c.logged), std::string::npos) << LogFile();
        const std::vector<std::string> kept = DocumentsWith(".eml");
        const std::vector<std::string> attached = DocumentsWith(".txt");
        if (c.kept) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0], mComposer.LastMessageFile());
            EXPECT_TRUE(AttachedInMessage(ReadDocument(kept[0])) == ZrTest::LogMailText(body));
            EXPECT_EQ(mAlerts, std::vector<std::string>{SavedAlert(kept[0])});
            EXPECT_TRUE(attached.empty()) << "the message file holds the logs";
        } else {
            EXPECT_TRUE(kept.empty());
            EXPECT_TRUE(mAlerts.empty());
            ASSERT_EQ(attached.size(), 1u);
            EXPECT_NE(LogFile().find(std::string(c.logged) + attached[0]), std::string::npos);
        }
        for (const std::string& path : kept) std::filesystem::remove(path);
        for (const std::string& path : attached) std::filesystem::remove(path);
    }
}

// Without a client to take it the mail is kept at once; the alert waits for
// the loop's next pass.
TEST_F(MailFixture, AMissingOrUnstartableClientLeavesTheMailInAFileAndSaysWhere) {
    mTools.WriteFile("not-a-program", "#!/bin/sh\nexit 0\n");
    struct Case {
        std::string what;
        std::string program;
        std::string logged;
    };
    const Case cases[] = {
        {"absent", "zororare-no-such-mailer", "no mail client: zororare-no-such-mailer is not in PATH"},
        {"not executable", mTools / "not-a-program", "not-a-program could not be started (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        mComposer.SetMailProgram(c.program);
        const LogMailBody body = Body("Dear log,\nline two");
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0 (12)", body));
        EXPECT_FALSE(mComposer.ClientRunning());
        const std::string path = mComposer.LastMessageFile();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(mDocumentsPath));
        const std::string message = ReadDocument(path);
        EXPECT_EQ(message.rfind("To: support@example.com\r\nSubject: 1.0 (12)\r\n", 0), 0u) << message;
        EXPECT_NE(message.find("\r\n\r\nThe logs are attached: QokLogMail-"), std::string::npos) << message;
        EXPECT_TRUE(AttachedInMessage(message) == ZrTest::LogMailText(body));
        EXPECT_TRUE(DocumentsWith(".txt").empty());
        EXPECT_NE(LogFile().find(c.logged), std::string::npos) << LogFile();
        EXPECT_NE(LogFile().find("log mail written to " + path), std::string::npos);
        EXPECT_TRUE(mAlerts.empty());
        mComposer.Poll();
        EXPECT_EQ(mAlerts, std::vector<std::string>{SavedAlert(path)});
        std::filesystem::remove(path);
    }
}

// The Documents folder replaced under the game by one that another copy
// took since (guarded as the program guards it): no file of the mail goes
// there, the log says why, and the failure alert shows.
TEST_F(MailFixture, AFolderAnotherCopyTookGetsNoFileOfTheMail) {
    const std::string home = mDocumentsPath + "/home/";
    ZrTest::GuardedDocumentsFolder guarded(home);
    ASSERT_NO_FATAL_FAILURE(guarded.ReplaceByAnotherCopys());
    SdlMailComposer composer(home);
    InstallClient("exit 0");
    composer.SetMailProgram(mTools / "mailer");
    std::vector<std::string> alerts;
    composer.SetAlertPresenter(
        [&alerts](const std::string& title, const std::string& message, const std::string& button) {
            alerts.push_back(title + "|" + message + "|" + button);
        });
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", Body("b")));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{Nuzo::kHolderMarkName}) << "the other copy's mark alone";
    EXPECT_FALSE(mTools.Exists("args")) << "the client was started";
    EXPECT_NE(LogFile().find(" (the Documents folder " + home + " was replaced"), std::string::npos) << LogFile();
    composer.Poll();
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!|Your email has failed to send|Dismiss"});
}

TEST_F(MailFixture, AnUnwritableDocumentsFolderFailsCleanly) {
    SdlMailComposer composer(mDocumentsPath + "/missing/");
    composer.SetMailProgram("zororare-no-such-mailer");
    std::vector<std::string> alerts;
    composer.SetAlertPresenter(
        [&alerts](const std::string& title, const std::string& message, const std::string& button) {
            alerts.push_back(title + "|" + message + "|" + button);
        });
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", Body("log")));
    EXPECT_TRUE(composer.LastMessageFile().empty());
    EXPECT_NE(LogFile().find("the logs could not be written to " + mDocumentsPath + "/missing/QokLogMail-"),
              std::string::npos)
        << LogFile();
    composer.Poll();
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!|Your email has failed to send|Dismiss"});
}

// A Documents folder named in Latin-1: its byte reaches the log with the
// first mail's line, and every later mail goes all the same; the alert names
// the folder as ls does, the byte a "?".
class LatinFolderMailFixture : public MailFixture {
protected:
    LatinFolderMailFixture() : MailFixture("caf\xE9") {}
};

TEST_F(LatinFolderMailFixture, EveryMailReachesTheClientAndTheAlertNamesTheFolder) {
    InstallClient("n=$(cat \"$d/count\" 2>/dev/null || echo 0); echo $((n + 1)) > \"$d/count\"");
    for (int send = 0; send < 5; ++send) {
        QokLogger::Flush();
        ASSERT_TRUE(Compose(LogFile()));
        WaitForClientEnd();
    }
    EXPECT_EQ(mTools.ReadFile("count"), "5\n");
    EXPECT_NE(mTools.ReadFile("attached").find("attached from " + mDocumentsPath + "/QokLogMail-"), std::string::npos)
        << "the fifth mail holds the earlier mails' lines, byte for byte";
    EXPECT_NE(mTools.ReadFile("args").find("\n--attach\n" + mDocumentsPath + "/QokLogMail-"), std::string::npos);

    mComposer.SetMailProgram("zororare-no-such-mailer");
    ASSERT_TRUE(Compose("log"));
    mComposer.Poll();
    const std::string name = std::filesystem::path(mComposer.LastMessageFile()).filename();
    EXPECT_EQ(mAlerts, std::vector<std::string>{SavedAlert(mTemporary.Path() + "/caf?/" + name)});
}

// The three newest attachments stay whoever holds them; an older one goes
// with the next mail handed to a client, or at the next start, unless a
// program started for it (a mail program the client left running) still
// runs. Message files are the player's and stay, as does a link of an
// attachment's name.
TEST_F(MailFixture, OnlyTheNewestAttachmentsAndThoseStillInUseStay) {
    // The first client leaves a program running, which inherits the
    // client's environment, as a mail program started by xdg-email does.
    InstallClient("[ -e \"$d/left\" ] || { sleep 600 & echo $! > \"$d/left\"; }");
    ZrTest::MakeSymlink(mDocumentsPath + "/QokLogMail-00000000-000000.txt", mTools / "mailer");
    std::vector<std::string> made;
    // The newest ones and the first, which a program still runs for, and
    // the link, which is no attachment of the game's.
    const auto expected = [&](size_t newest) {
        std::vector<std::string> left(made.end() - static_cast<long>(std::min(made.size(), newest)), made.end());
        if (made.size() > newest) left.push_back(made.front());
        left.push_back(mDocumentsPath + "/QokLogMail-00000000-000000.txt");
        std::sort(left.begin(), left.end());
        return left;
    };
    for (int send = 1; send <= 20; ++send) {
        SCOPED_TRACE(send);
        if (send == 10) {
            // Mails that went no further than the game take no attachment
            // with them: one that could not be written, one kept for want of
            // a client. One a client refused was handed on, and its own
            // attachment then goes into the message file.
            mComposer.SetMailProgram("zororare-no-such-mailer");
            ASSERT_TRUE(Compose("no client"));
            {
                SdlMailComposer unwritable(mDocumentsPath + "/missing/");
                EXPECT_FALSE(unwritable.ComposeMail("support@example.com", "1.0", Body("unwritten")));
            }
            EXPECT_EQ(DocumentsWith(".txt"), expected(3));
            InstallClient("exit 3");
            ASSERT_TRUE(Compose("refused"));
            WaitForClientEnd();
            EXPECT_EQ(DocumentsWith(".txt"), expected(2));
            InstallClient("exit 0");
        }
        ASSERT_TRUE(Compose("log " + std::to_string(send)));
        WaitForClientEnd();
        if (send == 1) {
            ASSERT_TRUE(mTools.Exists("left"));
            mLeftRunning.push_back(std::stoi(mTools.ReadFile("left")));
        }
        made.push_back(LastAttachment());
        EXPECT_EQ(DocumentsWith(".txt"), expected(3));
    }
    EXPECT_EQ(DocumentsWith(".eml").size(), 2u);
    EXPECT_NE(LogFile().find("older log mail attachments kept while a program started for them runs: " +
                             made.front()),
              std::string::npos);

    // The next start: the program left running ends first.
    kill(mLeftRunning.front(), SIGKILL);
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return AttachmentsOfRunningPrograms().count(made.front()) == 0; }));
    const LogMailSweep sweep = RemoveOldLogMailAttachments(mDocumentsPath, kLogMailAttachmentsKept);
    EXPECT_EQ(sweep.removed, std::vector<std::string>{made.front()});
    std::vector<std::string> newest(made.end() - 3, made.end());
    newest.push_back(mDocumentsPath + "/QokLogMail-00000000-000000.txt");
    std::sort(newest.begin(), newest.end());
    EXPECT_EQ(DocumentsWith(".txt"), newest);
    EXPECT_EQ(DocumentsWith(".eml").size(), 2u);
}

} // namespace
