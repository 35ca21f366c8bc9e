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
