// Text entry from SDL events through the window's text field, the delegate,
// the bridge and the text-entry manager to the edit widget's delegate.
#include "tests/platform/sdl/ShellFixture.h"

#include <cstring>
#include <numbers>

#include "NuzoAppFramework/shell/TextEntryState.h"
#include "NuzoAppFramework/shell/EditManager.h"

using namespace Nuzo;
using namespace ZrTest;
using ::testing::ElementsAre;

namespace {
// Writes down each call it gets as one string, so a test can check order and arguments in a single
// comparison. Both questions are answered with `allow`; the end of editing asks nothing.
struct RecordingEditDelegate : EditManagerDelegate {
    void EditingEnded() override {
        // The text is read during the call, so "ended ac" also shows that the accepted edits were
        // in place before the end was told.
        calls.push_back("ended " + Narrow(EditManager::GetManager()->GetText()));
    }
    bool ShouldChangeCharacters(int location, int length, const wchar_t* replacement) override {
        calls.push_back("change " + std::to_string(location) + "+" + std::to_string(length) + " '" +
                        Narrow(replacement) + "'");
        return allow;
    }
    bool ShouldClear() override {
        calls.push_back("clear");
        return allow;
    }
    // Keeps the low byte of each character, so é (U+00E9) becomes "\xE9". Characters above U+00FF
    // would lose their upper bits.
    static std::string Narrow(const wchar_t* text) {
        std::string out;
        for (; *text; ++text) out.push_back(static_cast<char>(*text));
        return out;
    }
    bool allow = true;
    Events calls;
};

SDL_Event TextInput(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last byte is never written, so the text stays terminated
    // even when a longer one is cut.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

class TextEntryFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Launch();
        mManager = EditManager::GetManager();
    }
    void TearDown() override {
        // Ends the editing while the shell and mDelegate still exist. A test that never began or
        // has already ended may come through here too.
        mManager->EndEditing();
        ShellFixture::TearDown();
    }
    void BeginEditing() {
        // The delegate has to be in place before the first event, as edits without one are
        // refused.
        mManager->SetDelegate(&mDelegate);
        mManager->BeginEditing();
    }
    // Hands the event straight to the field, past SDL's queue, and returns whether the field took
    // it.
    bool Feed(const SDL_Event& event) { return mController->TextField().HandleEvent(event); }

    EditManager* mManager = nullptr;
    RecordingEditDelegate mDelegate;
};
} // namespace

TEST_F(TextEntryFixture, TypingBackspaceAndReturnAskTheDelegateInOrder) {
    BeginEditing();
    EXPECT_TRUE(mController->TextField().IsFirstResponder());
    EXPECT_TRUE(Feed(TextInput("ab")));
    EXPECT_TRUE(Feed(Key(SDLK_BACKSPACE)));
    EXPECT_TRUE(Feed(TextInput("c")));
    EXPECT_TRUE(Feed(Key(SDLK_RETURN)));
    // "ab" goes in at 0. Backspace asks to replace the one unit at 1 with nothing, which leaves
    // "a"; "c" then goes in at 1. Return asks nothing and ends with "ac".
    EXPECT_THAT(mDelegate.calls, ElementsAre("change 0+0 'ab'", "change 1+1 ''", "change 1+0 'c'", "ended ac"));
    EXPECT_FALSE(mController->TextField().IsFirstResponder());
    EXPECT_FALSE(mController->TextField().InView());
}

TEST_F(TextEntryFixture, ARefusedEditLeavesTheTextAlone) {
    mManager->SetText(L"xy");
    BeginEditing();
    mDelegate.allow = false;
    Feed(TextInput("z"));
    Feed(Key(SDLK_BACKSPACE));
    EXPECT_STREQ(mManager->GetText(), L"xy");
    // The refused "z" never counted: backspace still aims at the "y" at 1, not at 2.
    EXPECT_THAT(mDelegate.calls, ElementsAre("change 2+0 'z'", "change 1+1 ''"));
}

TEST_F(TextEntryFixture, CharactersBeyondTheBasicPlaneCountTwoUnits) {
    mManager->SetText(L"a\U0001F600");
    // Lengths count UTF-16 units, 1 for "a" and 2 for the emoji, even where one wchar_t holds the
    // whole emoji.
    EXPECT_EQ(mManager->GetTextLength(), 3);
    BeginEditing();
    Feed(Key(SDLK_BACKSPACE));
    Feed(TextInput("\xC3\xA9")); // é
    // Backspace takes both units of the emoji at once, never half of it. The two UTF-8 bytes of é
    // then arrive as one unit at 1.
    EXPECT_THAT(mDelegate.calls, ElementsAre("change 1+2 ''", "change 1+0 '\xE9'"));
}

TEST_F(TextEntryFixture, EventsAreLeftAloneWhenTheFieldIsNotEditing) {
    EXPECT_FALSE(Feed(TextInput("a")));
    EXPECT_FALSE(Feed(Key(SDLK_RETURN)));
    BeginEditing();
    // While editing, too, the field takes only keys it has a use for. A plain letter's key press
    // is left alone because its character comes as a text event.
    EXPECT_FALSE(Feed(Key(SDLK_LEFT)));
    EXPECT_FALSE(Feed(Key(SDLK_v)));
    EXPECT_TRUE(mDelegate.calls.empty());
}

TEST_F(TextEntryFixture, ReturnIsDisabledOnAnEmptyFieldWhenAsked) {
    mManager->SetText(L"");
    mManager->SetEnablesReturnKeyAutomatically(true);
    BeginEditing();
    Feed(Key(SDLK_RETURN));
    EXPECT_TRUE(mController->TextField().IsFirstResponder());
    // Put back so that the setting cannot carry over into a later test.
    mManager->SetEnablesReturnKeyAutomatically(false);
}

TEST_F(TextEntryFixture, EndEditingForgetsTheDelegateBeforeHidingTheField) {
    BeginEditing();
    mManager->EndEditing();
    // Return tells the delegate "ended"; an end asked for by the program tells it nothing.
    EXPECT_TRUE(mDelegate.calls.empty());
    EXPECT_FALSE(mManager->IsEditing());
    EXPECT_FALSE(mController->TextField().InView());
}

TEST_F(TextEntryFixture, EndEditingWithoutBeginningLeavesTheManagerIdle) {
    mController->TextField().SetRotation(1.0f);
    mManager->EndEditing();
    EXPECT_FALSE(mManager->IsEditing());
    EXPECT_EQ(mController->TextField().Rotation(), 0.0f);
}

TEST_F(TextEntryFixture, AutorotationIsRefusedWhileEditing) {
    BeginEditing();
    EXPECT_TRUE(mManager->IsEditing());
    // The same turn is asked for twice with the same value, so only the end of editing can explain
    // the second answer.
    EXPECT_FALSE(mController->ViewController().DeviceOrientationChanged(3));
    EXPECT_FALSE(mController->IsRotating());
    mManager->EndEditing();
    EXPECT_TRUE(mController->ViewController().DeviceOrientationChanged(3));
}

TEST_F(TextEntryFixture, WithoutADelegateEveryEditIsRefused) {
    mManager->SetText(L"");
    // Called directly, since the fixture's BeginEditing would set a delegate.
    mManager->BeginEditing();
    Feed(TextInput("q"));
    EXPECT_STREQ(mManager->GetText(), L"");
    EXPECT_FALSE(mManager->ShouldClear());
}

TEST_F(TextEntryFixture, TheFieldCoversTheWidgetAndTurnsWithTheInterface) {
    mManager->SetBounds(100, 40, 201, 31);
    SdlTextField& field = mController->TextField();
    EXPECT_EQ(field.Width(), 201.0f);
    EXPECT_EQ(field.Height(), 31.0f);
    // The exact middle would be (200.5, 55.5); the centre is cut to whole points, so the field
    // starts at 99.5, 39.5.
    EXPECT_EQ(field.X() + field.Width() / 2, 200.0f);
    EXPECT_EQ(field.Y() + field.Height() / 2, 55.0f);
    EXPECT_EQ(field.Rotation(), 0.0f);
    mApp->mOrientation = UI_ORIENTATION_LANDSCAPE_LEFT;
    mManager->SetBounds(100, 40, 201, 31);
    EXPECT_FLOAT_EQ(field.Rotation(), std::numbers::pi_v<float> / 2);
}

TEST_F(TextEntryFixture, GetTextSharesOneBufferAndCutsLongTexts) {
    mManager->SetText(L"first");
    const wchar_t* first = mManager->GetText();
    mManager->SetText(L"second");
    // A caller that keeps the pointer sees its text change with the next GetText, so a text needed
    // for longer must be copied.
    EXPECT_EQ(mManager->GetText(), first);
    EXPECT_STREQ(first, L"second");
    mManager->SetText(std::wstring(300, L'x'));
    EXPECT_EQ(std::wcslen(mManager->GetText()), 255u);
}

TEST_F(TextEntryFixture, ColoursArePassedAsFractions) {
    mManager->SetTextColor(Color(255, 128, 0, 255));
    FieldColor color = mController->TextField().TextColor();
    EXPECT_FLOAT_EQ(color.red, 1.0f);
    // Channels are divided by 255, not 256, so that a full 255 gives exactly 1.
    EXPECT_FLOAT_EQ(color.green, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.blue, 0.0f);
}

TEST_F(TextEntryFixture, TheClearButtonShowsAsItsModeAsksAndOnlyOverText) {
    struct Case {
        int mode;
        bool editing;
        const wchar_t* text;
        bool shows;
    };
    const Case cases[] = {
        {CLEAR_BUTTON_NEVER, true, L"ab", false},          {CLEAR_BUTTON_WHILE_EDITING, true, L"ab", true},
        {CLEAR_BUTTON_WHILE_EDITING, false, L"ab", false}, {CLEAR_BUTTON_WHILE_EDITING, true, L"", false},
        {CLEAR_BUTTON_UNLESS_EDITING, true, L"ab", false}, {CLEAR_BUTTON_UNLESS_EDITING, false, L"ab", true},
        {CLEAR_BUTTON_ALWAYS, false, L"ab", true},         {CLEAR_BUTTON_ALWAYS, true, L"", false},
    };
    SdlTextField& field = mController->TextField();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.editing ? " editing" : " shown idle"));
        field.SetClearButtonMode(c.mode);
        mManager->SetText(c.text);
        // Puts the field in view without editing, which the idle rows need to tell the modes
        // apart.
        field.AddToView();
        if (c.editing) BeginEditing();
        EXPECT_EQ(field.ShowsClearButton(), c.shows);
        // Takes an idle field out of the view as well, so each row starts from the same state.
        mManager->EndEditing();
        EXPECT_FALSE(field.ShowsClearButton()) << "out of the view";
    }
    field.SetClearButtonMode(CLEAR_BUTTON_WHILE_EDITING);
}

TEST_F(TextEntryFixture, AClickOnTheClearButtonOfATurnedFieldAsksAndClears) {
    mApp->mOrientation = UI_ORIENTATION_LANDSCAPE_LEFT;
    mManager->SetBounds(100, 40, 201, 31);
    mManager->SetText(L"ab");
    BeginEditing();
    SdlTextField& field = mController->TextField();
    const float centerX = field.X() + field.Width() / 2, centerY = field.Y() + field.Height() / 2;
    // The button's centre lies 85 points right of the field's centre; the
    // field is turned a quarter clockwise, so on the screen it lies below.
    EXPECT_FALSE(field.HandleClick(centerX + 85, centerY, true)) << "where the unturned button would be";
    // The release follows its press: as the field did not take the one, it leaves the other alone.
    EXPECT_FALSE(field.HandleClick(centerX + 85, centerY, false));
    EXPECT_TRUE(field.HandleClick(centerX, centerY + 85, true));
    EXPECT_TRUE(field.HandleClick(centerX, centerY + 85, false));
    // Clearing is asked through ShouldClear alone; no "change" for the two removed characters is
    // recorded.
    EXPECT_THAT(mDelegate.calls, ElementsAre("clear"));
    EXPECT_STREQ(mManager->GetText(), L"");
    EXPECT_FALSE(field.ShowsClearButton());
}

TEST_F(TextEntryFixture, AClearButtonPressReleasedElsewhereIsTakenButClearsNothing) {
    mManager->SetBounds(20, 300, 200, 30);
    mManager->SetText(L"ab");
    BeginEditing();
    SdlTextField& field = mController->TextField();
    EXPECT_TRUE(field.HandleClick(205, 315, true));
    // The field spans (20, 300) to (220, 330), so this release lies below it. It is still taken
    // because the press was, and nothing else gets a release without its press.
    EXPECT_TRUE(field.HandleClick(30, 400, false));
    EXPECT_TRUE(mDelegate.calls.empty());
    EXPECT_STREQ(mManager->GetText(), L"ab");
}
