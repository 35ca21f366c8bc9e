// The log mail: handed to a mail client when there is one, else written as
// a message file into the Documents folder, with an alert naming the file; a
// failing client is met the same way; only a mail that could not be kept
// either shows the failure alert.
#include "platform/sdl/SdlMailComposer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/TempDir.h"

using namespace Nuzo;

namespace {
class MailFixture : public ::testing::Test {
protected:
    MailFixture() : mComposer(mDocuments.Path() + "/", nullptr) {
        mComposer.SetAlertPresenter([this](const std::string& title, const std::string& message,
                                           const std::string& button) {
            mAlerts.push_back(title + "|" + message + "|" + button);
        });
    }

    // A mail client that keeps its arguments, one a line.
    // It ends with the given shell line ("exit 0").
    void InstallClient(const std::string& end) {
        mTools.WriteFile("mailer", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n" +
                                       end + "\n");
        chmod((mTools / "mailer").c_str(), 0755);
        mComposer.SetMailProgram(mTools / "mailer");
    }

    ZrTest::TempDir mDocuments;
    ZrTest::TempDir mTools;
    SdlMailComposer mComposer;
    std::vector<std::string> mAlerts;
};
} // namespace

TEST_F(MailFixture, WithoutAMailClientTheMessageIsWrittenToDocuments) {
    mComposer.SetMailProgram("zororare-no-such-mailer");
    ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0 (12)", "Dear Quokka,\nline two"));
    const std::string path = mComposer.LastMessageFile();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(mDocuments.Path()));
    EXPECT_EQ(std::filesystem::path(path).extension(), ".eml");
    const std::string text = mDocuments.ReadFile(std::filesystem::path(path).filename());
    EXPECT_EQ(text, "To: support@example.com\r\nSubject: 1.0 (12)\r\nMIME-Version: 1.0\r\n"
                    "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                    "Dear Quokka,\r\nline two");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0], "Logs Saved|No mail client could take the log mail, so it was written to " + path + ".|OK");
}

TEST_F(MailFixture, HeaderValuesCannotAddHeaders) {
    std::string message = SdlMailComposer::FormatMessage("a@b.c\r\nBcc: x@y.z", "s\nX-Evil: 1", "body");
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(message.find("\nX-Evil"), std::string::npos);
}

TEST_F(MailFixture, TheMailClientGetsSubjectBodyAndRecipient) {
    InstallClient("exit 0");
    ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", "body text"));
    EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nbody text\nsupport@example.com\n");
    EXPECT_TRUE(mComposer.LastMessageFile().empty());
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(MailFixture, AnOptionLikeRecipientIsLeftOut) {
    InstallClient("exit 0");
    ASSERT_TRUE(mComposer.ComposeMail("--attach=/etc/passwd", "1.0", "body"));
    EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nbody\n");
}

// xdg-email exits 3 when no mail program is set up, 4 when it fails; a
// client killed by a signal never said it took the mail.
TEST_F(MailFixture, AMailClientThatCannotTakeTheMailLeavesItInAFileAndSaysWhere) {
    struct Case {
        const char* what;
        const char* exit;
    };
    const Case cases[] = {{"no mail program", "exit 3"}, {"failure", "exit 1"}, {"killed", "kill -KILL $$"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mAlerts.clear();
        InstallClient(c.exit);
        ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", "body"));
        EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nbody\nsupport@example.com\n");
        const std::string path = mComposer.LastMessageFile();
        ASSERT_FALSE(path.empty());
        EXPECT_NE(mDocuments.ReadFile(std::filesystem::path(path).filename()).find("\r\n\r\nbody"), std::string::npos);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0], "Logs Saved|No mail client could take the log mail, so it was written to " + path + ".|OK");
        std::filesystem::remove(path);
    }
}

TEST_F(MailFixture, AnUnwritableDocumentsFolderFailsCleanly) {
    SdlMailComposer composer(mDocuments.Path() + "/missing/", nullptr);
    composer.SetMailProgram("zororare-no-such-mailer");
    std::vector<std::string> alerts;
    composer.SetAlertPresenter([&alerts](const std::string& title, const std::string& message,
                                         const std::string& button) { alerts.push_back(title + "|" + message + "|" + button); });
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", "b"));
    EXPECT_TRUE(composer.LastMessageFile().empty());
    EXPECT_EQ(alerts, std::vector<std::string>{"Message Failed!|Your email has failed to send|Dismiss"});
}
