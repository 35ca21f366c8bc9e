// The log mail: handed to a mail client when there is one, else written as
// a message file into the Documents folder; a failing client shows the
// failure alert.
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
    void InstallClient(int exitStatus) {
        mTools.WriteFile("mailer", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
                                   "exit " + std::to_string(exitStatus) + "\n");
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
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(MailFixture, HeaderValuesCannotAddHeaders) {
    std::string message = SdlMailComposer::FormatMessage("a@b.c\r\nBcc: x@y.z", "s\nX-Evil: 1", "body");
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(message.find("\nX-Evil"), std::string::npos);
}

TEST_F(MailFixture, TheMailClientGetsSubjectBodyAndRecipient) {
    InstallClient(0);
    ASSERT_TRUE(mComposer.ComposeMail("support@example.com", "1.0", "body text"));
    EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nbody text\nsupport@example.com\n");
    EXPECT_TRUE(mComposer.LastMessageFile().empty());
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(MailFixture, AnOptionLikeRecipientIsLeftOut) {
    InstallClient(0);
    ASSERT_TRUE(mComposer.ComposeMail("--attach=/etc/passwd", "1.0", "body"));
    EXPECT_EQ(mTools.ReadFile("args"), "--utf8\n--subject\n1.0\n--body\nbody\n");
}

TEST_F(MailFixture, AFailingMailClientShowsTheFailureAlert) {
    InstallClient(1);
    mComposer.ComposeMail("support@example.com", "1.0", "body");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0], "Message Failed!|Your email has failed to send|Dismiss");
}

TEST_F(MailFixture, AnUnwritableDocumentsFolderFailsCleanly) {
    SdlMailComposer composer(mDocuments.Path() + "/missing/", nullptr);
    composer.SetMailProgram("zororare-no-such-mailer");
    EXPECT_FALSE(composer.ComposeMail("a@b.c", "s", "b"));
    EXPECT_TRUE(composer.LastMessageFile().empty());
}
