#pragma once
// The one object through which an edit widget drives the native text field,
// and through which the field's questions and reports come back to the
// widget (EditManagerDelegate). The window shell installs the field's host;
// without one the field operations do nothing and the text is empty.

#include <string>

#include "NuzoAppFramework/geometry/Color.h"
#include "NuzoAppFramework/shell/Orientation.h"

namespace Nuzo {

class TextFieldHost;

// Passed through unchanged to the platform's setters.
enum RETURN_KEY_TYPE {
    RETURN_KEY_DEFAULT = 0,
    RETURN_KEY_GO = 1,
    RETURN_KEY_GOOGLE = 2,
    RETURN_KEY_JOIN = 3,
    RETURN_KEY_NEXT = 4,
    RETURN_KEY_ROUTE = 5,
    RETURN_KEY_SEARCH = 6,
    RETURN_KEY_SEND = 7,
    RETURN_KEY_YAHOO = 8,
    RETURN_KEY_DONE = 9,
    RETURN_KEY_EMERGENCY_CALL = 10,
};

enum EDIT_BORDER_STYLE {
    EDIT_BORDER_NONE = 0,
    EDIT_BORDER_LINE = 1,
    EDIT_BORDER_BEZEL = 2,
    EDIT_BORDER_ROUNDED_RECT = 3,
};

enum AUTO_CAPITALIZATION_TYPE {
    AUTO_CAPITALIZATION_NONE = 0,
    AUTO_CAPITALIZATION_WORDS = 1,
    AUTO_CAPITALIZATION_SENTENCES = 2,
    AUTO_CAPITALIZATION_ALL_CHARACTERS = 3,
};

enum KEYBOARD_TYPE {
    KEYBOARD_DEFAULT = 0,
    KEYBOARD_ASCII_CAPABLE = 1,
    KEYBOARD_NUMBERS_AND_PUNCTUATION = 2,
    KEYBOARD_URL = 3,
    KEYBOARD_NUMBER_PAD = 4,
    KEYBOARD_PHONE_PAD = 5,
    KEYBOARD_NAME_PHONE_PAD = 6,
    KEYBOARD_EMAIL_ADDRESS = 7,
};

class EditManagerDelegate {
public:
    virtual ~EditManagerDelegate() = default;
    virtual void EditingEnded() = 0;
    // May [location, location + length) of the field's text (16-bit units)
    // become the NUL-terminated replacement (empty for a deletion)?
    virtual bool ShouldChangeCharacters(int location, int length, const wchar_t* replacement) = 0;
    virtual bool ShouldClear() = 0;
};

// Where logical points are on the screen and how the interface is turned;
// the application object registers itself.
class ScreenPlacement {
public:
    virtual void MapLogicalPointToScreenPoint(float x, float y, float* sx, float* sy) = 0;
    virtual UI_ORIENTATION InterfaceOrientation() const = 0;

protected:
    ~ScreenPlacement() = default;
};

class EditManager {
public:
    // Characters GetText returns at most, the terminating NUL not counted.
    static constexpr int kTextBufferChars = 256;

    static EditManager* GetManager();

    // The platform's text field and its host; null detaches.
    void SetHost(TextFieldHost* host) { mHost = host; }

    // Null: the field is placed at the screen's origin, unturned.
    void SetScreenPlacement(ScreenPlacement* placement) { mPlacement = placement; }
    ScreenPlacement* Placement() const { return mPlacement; }

    void SetDelegate(EditManagerDelegate* delegate) { mDelegate = delegate; }
    EditManagerDelegate* Delegate() const { return mDelegate; }
    bool IsEditing() const;

    void BeginEditing();
    void EndEditing();
    // Places the field over the logical rectangle, turned with the interface.
    void SetBounds(int x, int y, int width, int height);
    void SetText(const std::wstring& text);
    // The field's text in one buffer shared by every call (at most 255
    // characters; a longer text is cut there).
    const wchar_t* GetText();
    // Length in 16-bit units: a character beyond the basic plane counts 2.
    int GetTextLength();
    void SetTextColor(const Color& color);
    void SetBackgroundColor(const Color& color);
    void SetReturnKeyType(RETURN_KEY_TYPE type);
    void SetBorderStyle(EDIT_BORDER_STYLE style);
    void SetAutoCapitalizationType(AUTO_CAPITALIZATION_TYPE type);
    void SetKeyboardType(KEYBOARD_TYPE type);
    void SetEnablesReturnKeyAutomatically(bool enables);

    // The field's reports, forwarded to the delegate; with no delegate every
    // question is answered no.
    void EditingEnded();
    bool ShouldChangeCharacters(int location, int length, const wchar_t* replacement);
    bool ShouldClear();

private:
    EditManager() = default;

    EditManagerDelegate* mDelegate = nullptr;
    TextFieldHost* mHost = nullptr;
    ScreenPlacement* mPlacement = nullptr;
    wchar_t mTextBuffer[kTextBufferChars] = {};
};

// Length of a text in UTF-16 units.
int Utf16Length(const std::u32string& text);

} // namespace Nuzo
