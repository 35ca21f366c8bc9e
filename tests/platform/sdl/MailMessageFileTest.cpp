// The message file a mail no client took is kept in: its headers cannot be
// added to from outside, and the attached file comes back from its Base64
// byte for byte, whatever its bytes and wherever its size ends a line or a
// piece read.
#include "platform/sdl/MailMessageFile.h"

#include <gtest/gtest.h>

#include "NetText/NetText.h"
#include "tests/support/LogMailText.h"
#include "tests/support/TempDir.h"

using namespace Nuzo;

namespace {

// Runs the writer with a sink that gathers its pieces, so the tests can look at the whole message
// as one string.
std::string Message(const MailMessage& message) {
    return ZrTest::Collected([&message](const LogMailBody::ByteSink& sink, std::string& reason) {
        return WriteMailMessage(message, sink, reason);
    });
}

// The attachment's part: its Base64 lines joined and decoded.
std::string AttachedBytes(const std::string& message) {
    // The text part is sent as 8bit, so the first match is the attachment's header. The blank line
    // ends the headers and the data starts right behind it.
    const std::string start = "Content-Transfer-Encoding: base64\r\n\r\n";
    const size_t from = message.find(start);
    // The two dashes at the end mark the closing boundary, so the one between the parts cannot
    // match.
    const size_t to = message.find("--=_QokLogMail_=--\r\n");
    if (from == std::string::npos || to == std::string::npos) return "<no attachment part>";
    std::string lines = message.substr(from + start.size(), to - from - start.size());
    std::string joined;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find("\r\n", at);
        // 57 bytes make 76 Base64 characters (57 / 3 * 4), the longest line accepted. The last
        // line must end in a line break as well.
        if (end == std::string::npos || end - at > 76) return "<bad line>";
        joined += lines.substr(at, end - at);
        at = end + 2;
    }
    return Base64Decode(joined).value_or("<not Base64>");
}

} // namespace

TEST(MailMessageFile, HeaderValuesCannotAddHeaders) {
    ZrTest::TempDir dir;
    dir.WriteFile("logs.txt", "logs");
    const std::string message = Message({"a@b.c\r\nBcc: x@y.z", "s\nX-Evil: 1", "text", dir / "logs.txt"});
    // The words themselves may stay inside the value. What must not happen is a line that begins
    // with them, since that would be a header of its own.
    EXPECT_EQ(message.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(message.find("\nX-Evil"), std::string::npos);
}

TEST(MailMessageFile, TheTextGoesFirstAndTheFileAttachedByteForByte) {
    ZrTest::TempDir dir;
    // One run of all 256 byte values, among them zero, CR and LF, which a text read would cut or
    // change.
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    // Around a line's 57 bytes and the pieces read (4096 lines).
    for (const size_t size : {size_t{0}, size_t{1}, size_t{56}, size_t{57}, size_t{58}, size_t{57 * 4096 - 1},
                              size_t{57 * 4096}, size_t{57 * 4096 + 1}, size_t{700000}}) {
        // A piece is 57 * 4096 = 233472 bytes, so 700000 takes three, the last one short.
        SCOPED_TRACE(size);
        std::string bytes;
        while (bytes.size() < size) bytes += every;
        // Whole runs overshoot and are cut back: for 57, one run of 256 is added and 57 bytes
        // kept. For 0 the loop adds nothing.
        bytes.resize(size);
        dir.WriteFile("QokLogMail-1.txt", bytes);
        const std::string message = Message(
            {"support@example.com", "1.0 (12)", "The logs are attached: QokLogMail-1.txt", dir / "QokLogMail-1.txt"});
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(message.rfind("To: support@example.com\r\nSubject: 1.0 (12)\r\nMIME-Version: 1.0\r\n"
                                "Content-Type: multipart/mixed; boundary=\"=_QokLogMail_=\"\r\n\r\n"
                                "--=_QokLogMail_=\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: 8bit\r\n\r\n"
                                "The logs are attached: QokLogMail-1.txt\r\n--=_QokLogMail_=\r\n"
                                "Content-Type: text/plain; charset=UTF-8; name=\"QokLogMail-1.txt\"\r\n"
                                "Content-Disposition: attachment; filename=\"QokLogMail-1.txt\"\r\n",
                                0),
                  0u)
            << message.substr(0, 600);
        // Compared inside EXPECT_TRUE, so a mismatch does not print up to 700000 bytes.
        EXPECT_TRUE(AttachedBytes(message) == bytes);
    }
}

TEST(MailMessageFile, AnAttachmentThatCannotBeReadFailsTheMessage) {
    ZrTest::TempDir dir;
    std::string reason;
    // The sink accepts everything, so the failure can come only from the missing file.
    EXPECT_FALSE(WriteMailMessage(
        {"a@b.c", "s", "text", dir / "missing.txt"}, [](const char*, size_t) { return true; }, reason));
    EXPECT_EQ(reason, "reading " + (dir / "missing.txt") + ": No such file or directory");
}
