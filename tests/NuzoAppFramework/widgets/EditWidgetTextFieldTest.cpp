// The edit widget edited through the window shell's real text field: SDL
// text and key events reach the widget through the field, the delegate and
// the text-entry bridge.

#include "tests/platform/sdl/ShellFixture.h"

#include <cstring>

#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/widgets/EditWidget.h"

namespace Nuzo {
namespace {

// Overrides nothing but the report, so the default filters apply and a refused insertion in these
// tests comes from the character limit.
class ReportingListener : public EditListener {
public:
    void EditWidgetText(int id, const std::wstring& text) override {
        reports.push_back(std::to_wstring(id) + L" " + text);
    }
    std::vector<std::wstring> reports;
};

class EditWidgetTextFieldTest : public ZrTest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone, so this check
        // is needed to stop before an unready shell is used.
        if (HasFatalFailure())
            return;
        Launch();
        edit.Resize(20, 100, 200, 30);
        edit.mMaxChars = 8;
        mApp->mWidgetManager->AddWidget(&edit);
        // Taking the focus starts the editing, so each test begins with the text field already
        // active.
        mApp->mWidgetManager->SetFocus(&edit);
    }
    void TearDown() override {
        // The widget is a member of this fixture, so it is unlinked and editing is ended before
        // the base tears the shell down.
        mApp->mWidgetManager->RemoveWidget(&edit);
        EditManager::GetManager()->EndEditing();
        ShellFixture::TearDown();
    }

    void Type(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer holds; the zeroed event supplies the
        // terminator.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        // The event goes straight to the field and not through SDL's queue, so its effect can be
        // checked as soon as the call returns.
        mController->TextField().HandleEvent(event);
    }
    void Press(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        mController->TextField().HandleEvent(event);
    }

    // Declared before edit, which is given its address and is destroyed first.
    ReportingListener listener;
    EditWidget edit{4, &listener};
};

TEST_F(EditWidgetTextFieldTest, TypingAndBackspaceMirrorIntoTheWidgetAndReturnReportsOnce) {
    ASSERT_TRUE(mController->TextField().IsFirstResponder());
    Type("ab");
    Press(SDLK_BACKSPACE);
    Type("c");
    EXPECT_EQ(edit.mString, L"ac");
    // Return reports the text, gives up the focus and takes the field out of view.
    Press(SDLK_RETURN);
    EXPECT_EQ(listener.reports, (std::vector<std::wstring>{L"4 ac"}));
    EXPECT_EQ(mApp->mWidgetManager->mFocusWidget, nullptr);
    EXPECT_FALSE(edit.mEditing);
    EXPECT_FALSE(mController->TextField().InView());
}

TEST_F(EditWidgetTextFieldTest, AnInsertionOverTheLimitIsRefusedWhole) {
    Type("abcdef");
    Type("ghi");
    EXPECT_EQ(edit.mString, L"abcdef");
    // The widget and the edit manager each hold the text, and a refusal must leave both unchanged:
    // 6 + 3 = 9 is over the limit of 8, while 6 + 2 = 8 below just fits.
    EXPECT_STREQ(EditManager::GetManager()->GetText(), L"abcdef");
    Type("gh");
    EXPECT_EQ(edit.mString, L"abcdefgh");
}

}  // namespace
}  // namespace Nuzo
