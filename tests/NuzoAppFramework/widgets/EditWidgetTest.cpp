// The edit widget's change filter (limit, characters, the resulting text),
// its idle drawing and how it gives up editing when the focus moves on.

#include <gtest/gtest.h>

#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "tests/NuzoAppFramework/widgets/FixedTestFont.h"

namespace Nuzo {
namespace {

// Refuses digits when asked to, and a text equal to "no"; records what it
// was asked about and what it was told.
class FilteringListener : public EditListener {
public:
    // With refuseDigits set, a character from L'0' to L'9' is refused, so L'1' fails while L'c'
    // passes. With it clear, every character passes.
    bool AllowChar(int, wchar_t c) override { return !(refuseDigits && c >= L'0' && c <= L'9'); }
    bool AllowText(int, const std::wstring& text) override {
        // The text is recorded before the verdict, so a refused text shows up in textsAsked too.
        textsAsked.push_back(text);
        return text != L"no";
    }
    void EditWidgetText(int id, const std::wstring& text) override {
        // The id and the text share one string, so a single comparison checks both: id 4 with "ac"
        // becomes "4 ac".
        reports.push_back(std::to_wstring(id) + L" " + text);
    }
    bool refuseDigits = false;
    std::vector<std::wstring> textsAsked;
    std::vector<std::wstring> reports;
};

// One change: put replacement in place of length characters at location. In a row with accepted
// false, after must equal before, since a refusal may not leave a half-made change. A maxChars of
// 0 sets no limit, as the rows that grow a text under it show.
struct ChangeCase {
    const char* name;
    int maxChars;
    std::wstring before;
    int location;
    int length;
    std::wstring replacement;
    bool refuseDigits;
    bool accepted;
    std::wstring after;
};

class EditChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// Fields are set directly and the filter is called without a font, a manager or the focus, so a
// row depends on nothing but the text, the limit and the listener.
TEST_P(EditChangeTest, AcceptsOrRefusesTheWholeChange) {
    const ChangeCase& row = GetParam();
    FilteringListener listener;
    listener.refuseDigits = row.refuseDigits;
    EditWidget edit(3, &listener);
    edit.mMaxChars = row.maxChars;
    edit.mString = row.before;
    // Both the verdict and the stored text are checked, because the widget applies an accepted
    // change itself: the call that returns true also updates mString.
    EXPECT_EQ(edit.ShouldChangeCharacters(row.location, row.length, row.replacement.c_str()), row.accepted);
    EXPECT_EQ(edit.mString, row.after);
}

// The limit is held against the resulting length: 4 - 1 + 2 = 5 is over a limit of 4, while 4 - 2
// + 1 = 3 fits. A result still over the limit passes if the change shortens the text, as 4 to 3
// under a limit of 2. Places are clamped: 10 becomes 3, the end of "abc", with nothing left to
// replace, and -2 becomes 0 with the length of 1 kept, giving "xbc".
INSTANTIATE_TEST_SUITE_P(
    Changes, EditChangeTest,
    ::testing::Values(ChangeCase{"TypingUnderTheLimit", 8, L"abc", 3, 0, L"d", false, true, L"abcd"},
                      ChangeCase{"TypingAtTheLimit", 3, L"abc", 3, 0, L"d", false, false, L"abc"},
                      ChangeCase{"BackspaceAtTheLimit", 3, L"abc", 2, 1, L"", false, true, L"ab"},
                      ChangeCase{"PasteOverTheLimitRefusedWhole", 8, L"abcdef", 6, 0, L"ghi", false, false, L"abcdef"},
                      ChangeCase{"ReplacementOverTheLimit", 4, L"abcd", 0, 1, L"xy", false, false, L"abcd"},
                      ChangeCase{"ReplacementWithinTheLimit", 4, L"abcd", 0, 2, L"x", false, true, L"xcd"},
                      ChangeCase{"ShorteningATextAlreadyTooLong", 2, L"abcd", 0, 1, L"", false, true, L"bcd"},
                      ChangeCase{"PlaceClampedToTheText", 0, L"abc", 10, 5, L"d", false, true, L"abcd"},
                      ChangeCase{"NegativePlaceClamped", 0, L"abc", -2, 1, L"x", false, true, L"xbc"},
                      ChangeCase{"ARefusedCharacterRefusesThePaste", 0, L"ab", 2, 0, L"c1d", true, false, L"ab"},
                      ChangeCase{"RefusedResultingText", 0, L"n", 1, 0, L"o", false, false, L"n"},
                      ChangeCase{"NoCutOfLongTexts", 0, std::wstring(300, L'a'), 0, 1, L"b", false, true,
                                 L"b" + std::wstring(299, L'a')}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(EditWidgetTest, TheListenerSeesTheResultingText) {
    FilteringListener listener;
    EditWidget edit(3, &listener);
    edit.mString = L"abc";
    // Replaces the "b" at place 1, and the listener is asked once, about the whole text and not
    // the inserted piece.
    edit.ShouldChangeCharacters(1, 1, L"XY");
    EXPECT_EQ(listener.textsAsked, (std::vector<std::wstring>{L"aXYc"}));
}

TEST(EditWidgetTest, APasswordIsDrawnMaskedWhileIdle) {
    ZrTest::FixedTestFont font;
    EditWidget edit(3, nullptr);
    edit.SetFont(&font);
    edit.Resize(0, 0, 100, 30);
    edit.mString = L"abc";
    edit.mPasswordChar = L'*';
    Graphics g(nullptr);
    edit.Draw(&g);
    // Fatal on purpose: the at(0) calls below need an entry. Strings drawn through a duplicate of
    // the font arrive here as well, because copies share the mDrawn list.
    ASSERT_EQ(font.mDrawn->size(), 1u);
    EXPECT_EQ(font.mDrawn->at(0).text, L"***");
    // x 4; the baseline centres the font's height: 12 + (30 - 16) / 2.
    EXPECT_EQ(font.mDrawn->at(0).x, 4);
    EXPECT_EQ(font.mDrawn->at(0).y, 19);

    // The flag is set by hand, without any focus change, so a count still at 1 means the second
    // Draw added no string.
    edit.mEditing = true;
    edit.Draw(&g);
    EXPECT_EQ(font.mDrawn->size(), 1u) << "the text field covers it while editing";
}

TEST(EditWidgetTest, FocusMovingToAnotherEditWidgetEndsEditingWithoutAReport) {
    FilteringListener listener;
    WidgetManager manager(nullptr);
    EditWidget first(1, &listener);
    EditWidget second(2, &listener);
    manager.AddWidget(&first);
    manager.AddWidget(&second);
    manager.SetFocus(&first);
    EXPECT_TRUE(first.mEditing);
    EXPECT_EQ(EditManager::GetManager()->Delegate(), &first);
    // The delegate is shared by all edit widgets, so the second one must take it over while the
    // first drops its editing state.
    manager.SetFocus(&second);
    EXPECT_FALSE(first.mEditing);
    EXPECT_TRUE(second.mEditing);
    EXPECT_EQ(EditManager::GetManager()->Delegate(), &second);
    EXPECT_TRUE(listener.reports.empty());
    // The widgets are locals, so they are unlinked here and not deleted.
    manager.RemoveAllWidgets();
}

}  // namespace
}  // namespace Nuzo
