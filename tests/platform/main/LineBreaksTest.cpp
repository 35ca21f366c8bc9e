// A message for a terminal or a message box in lines of a width: words
// wrapped, and a path wider than a line broken after its slashes.
#include "platform/main/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBreaks, WordsWrapAndAWordWiderThanALineBreaksAfterTheLastSlashThatFits) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
    };
    // Ten columns a line.
    const Case cases[] = {
        {"a text that fits", "in use", {"in use"}},
        {"a line filled to the width", "aaaa bbbbb", {"aaaa bbbbb"}},
        {"words wrapped between them", "aaa bbb ccc ddd", {"aaa bbb", "ccc ddd"}},
        {"a path that fits a line of its own", "in /aaa/bbb/ use", {"in", "/aaa/bbb/", "use"}},
        {"a path begun where it stands", "at /aaaaa/bbbbbb/cc/ now", {"at /aaaaa/", "bbbbbb/cc/", "now"}},
        {"no slash fits the room left", "folder /aaaaaaaa/bbb/", {"folder", "/aaaaaaaa/", "bbb/"}},
        {"a slash of its own at the start", "/abcdefghijkl", {"/abcdefghi", "jkl"}},
        {"no slash at all", "abcdefghijklmnopqrstuvw", {"abcdefghij", "klmnopqrst", "uvw"}},
        {"characters of two bytes counted as one", "éééé ééééé ü", {"éééé ééééé", "ü"}},
        {"a character never split", "αβγδεζηθικλ", {"αβγδεζηθικ", "λ"}},
        {"spaces inside a line kept", "a  b", {"a  b"}},
        {"spaces at the edge are the break", "aaaaaaaaaa  b", {"aaaaaaaaaa", "b"}},
        {"nothing", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Nuzo::BreakIntoLines(c.text, 10), c.lines);
    }
}

} // namespace
