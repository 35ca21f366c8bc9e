// The window options of the program's command line.
#include "platform/main/CommandLine.h"

#include <gtest/gtest.h>

using namespace Nuzo;

TEST(CommandLineWindowOptions, ScaleLaunchUrlRunTimeAndWindowShot) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse(
        {"--scale", "3", "--open-url", "zororare://x?a=1", "--run-ms", "1500", "--window-shot", "w.png"}, error);
    // An empty result ends the test here, before the lines below dereference it, and prints the
    // parser's message.
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->scale, 3);
    EXPECT_EQ(line->launchUrl, "zororare://x?a=1");
    EXPECT_EQ(line->runMilliseconds, 1500);
    EXPECT_EQ(line->windowShot, "w.png");
    // No argument above asks for a headless run, so the window options alone must leave it off.
    EXPECT_FALSE(line->headless);
}

TEST(CommandLineWindowOptions, DefaultsShowTheWindowAtTwiceTheSizeUntilClosed) {
    std::string error;
    std::optional<CommandLine> line = CommandLine::Parse({}, error);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->scale, 2);
    // Zero means no time limit; it cannot be mistaken for a typed value, since the refusal text
    // for --run-ms starts its range at 1.
    EXPECT_EQ(line->runMilliseconds, 0);
    EXPECT_TRUE(line->launchUrl.empty());
}

TEST(CommandLineWindowOptions, BadValuesAreRefusedWithAMessage) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* error;
    };
    // 0 and 9 sit just outside the range 1 to 8, and "2x" begins with a valid digit, so reading
    // only the leading number would wrongly accept it.
    const std::vector<Row> rows = {
        {"scale zero", {"--scale", "0"}, "--scale needs a whole number from 1 to 8, in digits only (no sign or blank)"},
        {"scale too big", {"--scale", "9"}, "--scale needs a whole number from 1 to 8, in digits only (no sign or blank)"},
        {"scale not a number", {"--scale", "2x"}, "--scale needs a whole number from 1 to 8, in digits only (no sign or blank)"},
        {"negative run time", {"--run-ms", "-5"}, "--run-ms needs a whole number from 1 to 86400000, in digits only (no sign or blank)"},
        {"url missing", {"--open-url"}, "--open-url needs a value"},
        {"shot missing", {"--window-shot"}, "--window-shot needs a value"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared afresh for each row, so a message left by the previous row cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(row.args, error));
        EXPECT_EQ(error, row.error);
    }
}
