#include "platform/headless/HeadlessScript.h"

#include <gtest/gtest.h>

using Nuzo::HeadlessEvent;
using Nuzo::HeadlessScript;

TEST(HeadlessScript, ParsesEveryCommandInStepOrder) {
    std::string error;
    auto script = HeadlessScript::Parse("# a comment\n"
                                        "\n"
                                        "50 touch began 10 20.5\n"
                                        "10 orientation 3\n"
                                        "50 touch ended 10 20.5\n"
                                        "20 focus lost\n"
                                        "21 focus gained\n"
                                        "30 background\n"
                                        "60 shot frame.png\n"
                                        "90 end\n"
                                        "80 end\n",
                                        error);
    ASSERT_TRUE(script) << error;
    using Kind = HeadlessEvent::Kind;
    std::vector<std::pair<int, Kind>> got;
    for (const HeadlessEvent& e : script->events) got.emplace_back(e.step, e.kind);
    const std::vector<std::pair<int, Kind>> expected = {
        {10, Kind::Orientation}, {20, Kind::FocusLost},  {21, Kind::FocusGained}, {30, Kind::Background},
        {50, Kind::TouchBegan},  {50, Kind::TouchEnded}, {60, Kind::Shot},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(script->endStep, 80) << "the earliest end wins";
    EXPECT_FLOAT_EQ(script->events[4].y, 20.5f);
    EXPECT_EQ(script->events[6].fileName, "frame.png");
}

TEST(HeadlessScript, ReportsTheFirstBadLine) {
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"x touch began 1 2", "line 1: expected a step number (0 or more)"},
        {"1 touch\n", "line 1: touch needs began, moved or ended"},
        {"1 end\n2 touch began 1", "line 2: touch needs an x and a y"},
        {"1 orientation 5", "line 1: orientation needs a number from 1 to 4"},
        {"1 focus maybe", "line 1: focus needs lost or gained"},
        {"1 shot ../escape.png", "line 1: shot file name must not contain '/'"},
        {"1 jump", "line 1: unknown command 'jump'"},
        {"1 end now", "line 1: unexpected 'now' at the end of the line"},
        {"-3 end", "line 1: expected a step number (0 or more)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        EXPECT_FALSE(HeadlessScript::Parse(row.text, error));
        EXPECT_EQ(error, row.error);
    }
}

// A line past the run's end would never run: the run's end, from an "end"
// line or --steps, is checked against every line before the run.
TEST(HeadlessScript, EveryLineMustComeByTheRunsEnd) {
    struct Row {
        const char* name;
        const char* text;
        int endStep; // -1: the script's own
        const char* error; // none: every line runs
    };
    const Row rows[] = {
        {"no end: the run lasts to the last line", "10 shot a.png\n400 shot b.png\n", -1, nullptr},
        {"lines up to the end step", "10 shot a.png\n200 shot b.png\n", 200, nullptr},
        {"a shot past --steps", "10 shot a.png\n400 shot b.png\n", 200,
         "line 2 is at step 400, after the run's end at step 200: it would never run"},
        {"the first late line in the file", "# late\n500 shot c.png\n400 touch began 1 1\n", 300,
         "line 2 is at step 500, after the run's end at step 300: it would never run"},
        {"a touch past the script's own end", "5 end\n6 touch began 1 1\n", -1,
         "line 2 is at step 6, after the run's end at step 5: it would never run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        std::optional<HeadlessScript> script = HeadlessScript::Parse(row.text, error);
        ASSERT_TRUE(script) << error;
        if (row.endStep >= 0) script->endStep = row.endStep;
        EXPECT_EQ(script->EveryLineRuns(error), row.error == nullptr);
        if (row.error != nullptr) {
            EXPECT_EQ(error, row.error);
        }
    }
    std::string error;
    EXPECT_EQ(HeadlessScript::Parse("7 shot a.png\n90 touch began 1 1\n3 end\n", error)->LastStep(), 90);
    EXPECT_EQ(HeadlessScript::Parse("# nothing\n", error)->LastStep(), -1);
}
