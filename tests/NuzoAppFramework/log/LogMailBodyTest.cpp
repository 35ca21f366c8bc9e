#include "NuzoAppFramework/log/LogMailBody.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Nuzo::LogMailBody;
using Nuzo::LogMailContents;

LogMailContents SampleContents() {
    LogMailContents contents;
    contents.hardwareModel = "iPhone3,1";
    contents.systemVersion = "4.3";
    contents.buildVersion = "Videzidur Turbo 1.2(34)";
    contents.log1 = "first\n";
    return contents;
}

const std::string kHead = "Dear Quokka, Attached is the connection log for Videzidur Turbo."
                          "\n\n\n<BEGIN MESSAGE>"
                          "\nHARDWARE VERSION: iPhone3.1"
                          "\nOS VERSION: 4.3"
                          "\nBUILD VERSION: Videzidur Turbo 1.2(34)";

TEST(LogMailBody, OnlyTheFirstLogWhenTheOthersAreMissing) {
    EXPECT_EQ(LogMailBody::Compose(SampleContents()),
              kHead + "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>\n\n\n<END MESSAGE>");
}

TEST(LogMailBody, EveryLogThatWasReadInOrder) {
    LogMailContents contents = SampleContents();
    contents.log3 = "third";
    EXPECT_EQ(LogMailBody::Compose(contents), kHead +
                                                  "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>"
                                                  "\n\n\n<BEGIN LOG3>\nthird\n<END LOG3>"
                                                  "\n\n\n<END MESSAGE>");
    contents.log2 = "";
    EXPECT_EQ(LogMailBody::Compose(contents), kHead +
                                                  "\n\n\n<BEGIN LOG1>\nfirst\n\n<END LOG1>"
                                                  "\n\n\n<BEGIN LOG2>\n\n<END LOG2>"
                                                  "\n\n\n<BEGIN LOG3>\nthird\n<END LOG3>"
                                                  "\n\n\n<END MESSAGE>");
}

TEST(LogMailBody, ReadsOnlyFilesThatAreUtf8Text) {
    ZrTest::TempDir dir;
    dir.WriteFile("good", "caf\xC3\xA9\n");
    dir.WriteFile("latin1", "caf\xE9\n");
    std::string text = "untouched";
    EXPECT_TRUE(LogMailBody::ReadLogText(dir / "good", &text));
    EXPECT_EQ(text, "caf\xC3\xA9\n");
    text = "untouched";
    EXPECT_FALSE(LogMailBody::ReadLogText(dir / "latin1", &text));
    EXPECT_FALSE(LogMailBody::ReadLogText(dir / "missing", &text));
    EXPECT_EQ(text, "untouched");
}

} // namespace
