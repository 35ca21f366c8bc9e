// The log mail's body, taken from real log files: the logs go whole and as
// they are, whatever their bytes and size; one that cannot be read is named
// where its block would be.
#include "NuzoAppFramework/log/LogMailBody.h"

#include "tests/support/FileFixtures.h"
#include "tests/support/LogMailText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using Nuzo::LogMailBody;

const Nuzo::LogMailDevice kDevice{"iPhone3,1", "4.3", "Videzidur Turbo 1.2(34)"};

const std::string kHead = "Dear Quokka, Attached is the connection log for Videzidur Turbo."
                          "\n\n\n<BEGIN MESSAGE>"
                          "\nHARDWARE VERSION: iPhone3.1"
                          "\nOS VERSION: 4.3"
                          "\nBUILD VERSION: Videzidur Turbo 1.2(34)";

class LogMailBodyTest : public ::testing::Test {
protected:
    LogMailBody Take() const { return LogMailBody::Take(kDevice, {dir / "L1", dir / "L2", dir / "L3"}); }

    ZrTest::TempDir dir;
};

TEST_F(LogMailBodyTest, EachLogThereGoesInOrderAndAMissingEarlierOneIsLeftOutUnsaid) {
    dir.WriteFile("L1", "first\n");
    EXPECT_EQ(ZrTest::LogMailText(Take()), kHead + "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>\n\n\n<END MESSAGE>");
    dir.WriteFile("L3", "third");
    dir.WriteFile("L2", "");
    const LogMailBody body = Take();
    EXPECT_EQ(ZrTest::LogMailText(body), kHead +
                                             "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>"
                                             "\n\n\n<BEGIN LOG2>\n\n<END LOG2>"
                                             "\n\n\n<BEGIN LOG3>\nthird\n<END LOG3>"
                                             "\n\n\n<END MESSAGE>");
    EXPECT_TRUE(body.LeftOut().empty());
}

// A Latin-1 folder name quoted in a line, a NUL, a line with no end: the
// mail is a file, and the bytes reach it as they are.
TEST_F(LogMailBodyTest, ALogsBytesGoAsTheyAre) {
    const std::string bytes = std::string("caf\xE9 \xFF\xFE", 7) + std::string(1, '\0') + "\r\nno end";
    dir.WriteFile("L1", bytes);
    dir.WriteFile("L2", bytes);
    EXPECT_EQ(ZrTest::LogMailText(Take()), kHead + "\n\n\n<BEGIN LOG1>\n" + bytes + "\n<END LOG1>" +
                                               "\n\n\n<BEGIN LOG2>\n" + bytes + "\n<END LOG2>\n\n\n<END MESSAGE>");
}

// The mail holds the logs as they were when it was made: lines written
// after that (the mail's own, the next ones) wait for the next mail.
TEST_F(LogMailBodyTest, LinesWrittenAfterTheLogsWereTakenAreNotInTheMail) {
    dir.WriteFile("L1", "before\n");
    const LogMailBody body = Take();
    std::ofstream(dir / "L1", std::ios::app) << "after\n";
    EXPECT_EQ(ZrTest::LogMailText(body), kHead + "\n\n\n<BEGIN LOG1>\nbefore\n\n<END LOG1>\n\n\n<END MESSAGE>");
}

TEST_F(LogMailBodyTest, ALogThatCannotBeReadIsNamedWhereItsBlockWouldBe) {
    struct Case {
        const char* what;
        void (*make)(const ZrTest::TempDir& dir);
        const char* said;
    };
    const Case cases[] = {
        {"a link", [](const ZrTest::TempDir& d) { ZrTest::MakeSymlink(d / "L2", d / "elsewhere"); },
         "a link, not read through"},
        {"a pipe", [](const ZrTest::TempDir& d) { ZrTest::MakeFifo(d / "L2"); }, "not a regular file"},
        {"a folder", [](const ZrTest::TempDir& d) { std::filesystem::create_directory(d / "L2"); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZrTest::TempDir logs;
        logs.WriteFile("L1", "first\n");
        logs.WriteFile("elsewhere", "not a log\n");
        c.make(logs);
        const LogMailBody body = LogMailBody::Take(kDevice, {logs / "L1", logs / "L2", logs / "L3"});
        EXPECT_EQ(ZrTest::LogMailText(body), kHead + "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>" +
                                                 "\n\n\n<LOG2 LEFT OUT: L2: " + c.said + ">\n\n\n<END MESSAGE>");
        EXPECT_EQ(body.LeftOut(), std::vector<std::string>{"L2 (" + std::string(c.said) + ")"});
    }
    // The current run's log is always expected, so its absence is said too.
    const LogMailBody body = Take();
    EXPECT_EQ(ZrTest::LogMailText(body), kHead + "\n\n\n<LOG1 LEFT OUT: L1: missing>\n\n\n<END MESSAGE>");
}

// Earlier logs of 10 and 50 MiB go whole, read in pieces: the sink never
// gets more than a small piece at once, so no log is ever held whole.
TEST_F(LogMailBodyTest, LargeLogsGoWholeInPieces) {
    // Each 4 KiB numbered: a piece lost, doubled or moved shows.
    const auto pattern = [](char mark, size_t size) {
        std::string text(size, '.');
        for (size_t at = 0; at < size; at += 4096) {
            const std::string label = mark + std::to_string(at / 4096) + "\n";
            text.replace(at, std::min(label.size(), size - at), label, 0, std::min(label.size(), size - at));
        }
        return text;
    };
    const std::string second = pattern('b', size_t{10} << 20);
    const std::string third = pattern('c', size_t{50} << 20);
    dir.WriteFile("L1", "current\n");
    dir.WriteFile("L2", second);
    dir.WriteFile("L3", third);
    const LogMailBody body = Take();
    const std::string head = kHead + "\n\n\n<BEGIN LOG1>\ncurrent\n\n<END LOG1>\n\n\n<BEGIN LOG2>\n";
    const std::string between = "\n<END LOG2>\n\n\n<BEGIN LOG3>\n";
    const std::string tail = "\n<END LOG3>\n\n\n<END MESSAGE>";
    std::string text;
    text.reserve(head.size() + second.size() + between.size() + third.size() + tail.size());
    size_t largestPiece = 0;
    std::string reason;
    ASSERT_TRUE(body.WriteTo(
        [&](const char* data, size_t size) {
            largestPiece = std::max(largestPiece, size);
            text.append(data, size);
            return true;
        },
        reason));
    EXPECT_LE(largestPiece, size_t{1} << 20);
    ASSERT_EQ(text.size(), head.size() + second.size() + between.size() + third.size() + tail.size());
    size_t at = 0;
    for (const std::string* part : {&head, &second, &between, &third, &tail}) {
        EXPECT_EQ(text.compare(at, part->size(), *part), 0) << "at " << at;
        at += part->size();
    }
}

TEST_F(LogMailBodyTest, ASinkThatRefusesEndsTheWrite) {
    dir.WriteFile("L1", "first\n");
    std::string reason = "untouched";
    int pieces = 0;
    EXPECT_FALSE(Take().WriteTo([&pieces](const char*, size_t) { return ++pieces < 2; }, reason));
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(reason, "") << "the sink knows why it refused";
}

} // namespace
