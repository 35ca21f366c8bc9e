// The log mail: handed to a mail client when there is one, the logs attached
// from a file in the Documents folder whatever their size, the client
// watched and never waited for; each way it ends said in the log as it is.
// A missing client, one that cannot be started and one that refuses the
// mail leave it in a message file, with an alert naming the file; only a mail
// that could not be kept either shows the failure alert, as in a Documents
// folder that another copy took in place of the game's.
#include "platform/sdl/SdlMailComposer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "tests/platform/main/GuardedDocumentsFolder.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

using namespace Nuzo;

namespace {
// The composer writes into a Documents folder of its own and logs into a
// log folder of its own.
class MailFixture : public ::testing::Test {
protected:
    MailFixture() : mComposer(mDocuments.Path() + "/") {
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
    }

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
    // The files the mail left in the Documents folder, by extension.
    std::vector<std::string> DocumentsWith(const std::string& extension) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mDocuments.Path()))
            if (entry.path().extension() == extension) names.push_back(entry.path().string());
        return names;
    }
    static std::string SavedAlert(const std::string& path) {
        return "Logs Saved|No mail client could take the log mail, so it was written to " + path + ".|OK";
    }

    ZrTest::TempDir mDocuments;
    ZrTest::TempDir mTools;
    ZrTest::TempDir mLogs;
    std::string mPreviousLogFolder;
    SdlMailComposer mComposer;
    std::vector<std::string> mAlerts;
};
} // namespace

TEST_F(MailFixture, HeaderValuesCannotAddHeaders) {
    std::string message = SdlMailComposer::FormatMessage("a@b.c\r\nBcc: x@y.z", "s\nX-Evil: 1", "body");
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(message.find("\nX-Evil"), std::string::npos);
}

// No argument holds the logs: a mail past the kernel's 128 KiB limit on one
// argument reaches the client as one of a few bytes does.
TEST_F(MailFixture, TheMailClientGetsTheLogsAttachedWhateverTheirSize) {
    InstallClient("exit 0");
    for (const size_t size : {size_t{9}, size_t{300 * 1024}}) {
        SCOPED_TRACE(size);
        std::string body(size, 'x');
        body.replace(0, 9, "Dear Q,\n");
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", body));
        WaitForClientEnd();
        const std::vector<std::string> attached = DocumentsWith(".txt");
        ASSERT_EQ(attached.size(), 1u);
        const std::string name = std::filesystem::path(attached[0]).filename();
        EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nThe logs are attached: " + name +
                                               "\n--attach\n" + attached[0] + "\nsupport@example.com\n");
        EXPECT_EQ(mTools.ReadFile("attached"), body);
        EXPECT_NE(
            LogFile().find("log mail handed to " + (mTools / "mailer") + ", the logs attached from " + attached[0]),
            std::string::npos);
        EXPECT_NE(LogFile().find("mailer took the log mail"), std::string::npos);
        EXPECT_TRUE(DocumentsWith(".eml").empty());
        EXPECT_TRUE(mAlerts.empty());
        std::filesystem::remove(attached[0]);
    }
}

TEST_F(MailFixture, AnOptionLikeRecipientIsLeftOut) {
    InstallClient("exit 0");
    ASSERT_TRUE(mComposer.ComposeMail("--attach=/etc/passwd", "1.0", "body"));
    WaitForClientEnd();
    EXPECT_EQ(mTools.ReadFile("args").find("passwd"), std::string::npos);
}

// A client that stays open (xdg-email running a mail program that was not
// running) holds nothing: the mail is handed over and the game goes on.
TEST_F(MailFixture, AClientThatStaysOpenIsWatchedNotWaitedFor) {
    ZrTest::MakeFifo(mTools / "close");
    InstallClient("read line < \"$d/close\"");
    ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", "body"));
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
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", "body"));
        WaitForClientEnd();
        EXPECT_NE(LogFile().find(c.logged), std::string::npos) << LogFile();
        const std::vector<std::string> kept = DocumentsWith(".eml");
        const std::vector<std::string> attached = DocumentsWith(".txt");
        if (c.kept) {
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(kept[0], mComposer.LastMessageFile());
            EXPECT_NE(mDocuments.ReadFile(std::filesystem::path(kept[0]).filename()).find("\r\n\r\nbody"),
                      std::string::npos);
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
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0 (12)", "Dear Quokka,\nline two"));
        EXPECT_FALSE(mComposer.ClientRunning());
        const std::string path = mComposer.LastMessageFile();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(mDocuments.Path()));
        EXPECT_EQ(mDocuments.ReadFile(std::filesystem::path(path).filename()),
                  "To: support@example.com\r\nSubject: 1.0 (12)\r\nMIME-Version: 1.0\r\n"
                  "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                  "Dear Quokka,\r\nline two");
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
    const std::string home = mDocuments / "home/";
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
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", "b"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{Nuzo::kHolderMarkName}) << "the other copy's mark alone";
    EXPECT_FALSE(mTools.Exists("args")) << "the client was started";
    EXPECT_NE(LogFile().find(" is not written: the Documents folder " + home + " was replaced"), std::string::npos)
        << LogFile();
    composer.Poll();
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!|Your email has failed to send|Dismiss"});
}

TEST_F(MailFixture, AnUnwritableDocumentsFolderFailsCleanly) {
    SdlMailComposer composer(mDocuments.Path() + "/missing/");
    composer.SetMailProgram("zororare-no-such-mailer");
    std::vector<std::string> alerts;
    composer.SetAlertPresenter(
        [&alerts](const std::string& title, const std::string& message, const std::string& button) {
            alerts.push_back(title + "|" + message + "|" + button);
        });
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", "b"));
    EXPECT_TRUE(composer.LastMessageFile().empty());
    composer.Poll();
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!|Your email has failed to send|Dismiss"});
}
