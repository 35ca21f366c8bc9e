#pragma once
// Single-line text entry. While idle the widget draws its text itself; when
// it takes the focus (a touch on it focuses it) it places the platform's
// text field over itself through the text-entry bridge and lets the field
// and keyboard edit, mirroring every accepted change into its own string.
// The return key reports the text to the listener and ends editing; losing
// the focus otherwise ends editing without a report.
//
// A change is accepted only when the resulting text stays within mMaxChars
// (or does not grow), every inserted character is allowed and the listener
// allows the resulting text: a paste over the limit is refused whole.

#include <string>

#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/widgets/EditListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class Font;

// Rows of red, green, blue: background, outline, text, and two the widget
// itself does not use.
extern int gEditWidgetColors[5][3];

class EditWidget : public Widget, public EditManagerDelegate {
public:
    enum ColorIndex { COLOR_BKG = 0, COLOR_OUTLINE = 1, COLOR_TEXT = 2 };

    EditWidget(int id, EditListener* listener);
    // Ends editing when the field still edits for this widget.
    ~EditWidget() override;

    void Draw(Graphics* g) override;
    bool WantsFocus() override { return true; }
    void GotFocus() override;
    void LostFocus() override;

    // Keeps a duplicate of the font; the caller keeps its own.
    virtual void SetFont(Font* font);
    // The field's text too while the widget has the focus.
    virtual void SetText(const std::wstring& text);
    void EditingEnded() override;
    bool ShouldChangeCharacters(int location, int length, const wchar_t* replacement) override;
    bool ShouldClear() override;

    // The text, or the password character repeated as often.
    const std::wstring& GetDisplayString();

    int mId;
    std::wstring mString;
    std::wstring mPasswordString;
    Font* mFont = nullptr;  // owned duplicate
    EditListener* mEditListener;
    int mMaxChars = -1;  // 0 or less: no limit
    wchar_t mPasswordChar = 0;
    bool mEditing = false;
    bool mReturnKeyAlwaysEnabled = false;
    bool mHideText = false;
    KEYBOARD_TYPE mKeyboardType = KEYBOARD_DEFAULT;
    AUTO_CAPITALIZATION_TYPE mAutoCapitalization = AUTO_CAPITALIZATION_NONE;
    EDIT_BORDER_STYLE mBorderStyle = EDIT_BORDER_NONE;
    RETURN_KEY_TYPE mReturnKeyType = RETURN_KEY_DEFAULT;

private:
    bool Allows(const std::wstring& candidate, const wchar_t* replacement);
};

}  // namespace Nuzo
