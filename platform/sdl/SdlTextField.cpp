/*
 * Turns SDL events and clicks into edits of one string, which grows and shrinks at its end or is
 * emptied whole; there is no caret position to move. BecomeFirstResponder opens the field to key
 * events and ResignFirstResponder closes it, each telling the delegate. Typed and pasted text both
 * pass through FromUtf8 and Insert, so they meet the same filter and the same question to the
 * delegate. Ranges told to the delegate count UTF-16 units, while mText holds one element per code
 * point.
 */
#include "platform/sdl/SdlTextField.h"

#include <algorithm>
#include <cmath>

#include "Common/CommonConversions.h"
#include "NuzoAppFramework/shell/EditManager.h"

namespace Nuzo {

namespace {
std::u32string FromUtf8(const char* utf8) {
    std::wstring wide = NuzoCommon::UTF8StringToWString(utf8 ? utf8 : "");
    std::u32string text;
    // Control characters are dropped, so a pasted "a", line break, "b" arrives as "ab" in this
    // one-line field.
    for (wchar_t c : wide)
        if (static_cast<char32_t>(c) >= 0x20 && c != 0x7F) text.push_back(static_cast<char32_t>(c));
    return text;
}
} // namespace

void SdlTextField::SetFrame(float, float, float width, float height) {
    // The field is placed by its centre; only the frame's size counts.
    mWidth = width;
    mHeight = height;
}

void SdlTextField::SetCenter(float x, float y) {
    mCenterX = x;
    mCenterY = y;
}

void SdlTextField::SetTextColor(float red, float green, float blue, float alpha) {
    mTextColor = {red, green, blue, alpha};
}

void SdlTextField::SetBackgroundColor(float red, float green, float blue, float alpha) {
    mBackgroundColor = {red, green, blue, alpha};
}

void SdlTextField::SetFont(const std::string& name, float size) {
    mFontName = name;
    mFontSize = size;
}

void SdlTextField::SetKeyboardBounds(float x, float y, float width, float height) {
    mKeyboardBounds[0] = x;
    mKeyboardBounds[1] = y;
    mKeyboardBounds[2] = width;
    mKeyboardBounds[3] = height;
}

void SdlTextField::BecomeFirstResponder() {
    if (mFirstResponder) return;
    // Set before the delegate is called, so a delegate that asks or calls back finds the field
    // already first responder.
    mFirstResponder = true;
    SDL_StartTextInput();
    mDelegate.KeyboardWillShow(mKeyboardBounds);
    mDelegate.KeyboardDidShow(mKeyboardBounds);
}

void SdlTextField::ResignFirstResponder() {
    if (!mFirstResponder) return;
    mFirstResponder = false;
    SDL_StopTextInput();
    mDelegate.KeyboardWillHide(mKeyboardBounds);
    mDelegate.TextFieldDidEndEditing();
    mDelegate.KeyboardDidHide(mKeyboardBounds);
}

bool SdlTextField::HandleEvent(const SDL_Event& event) {
    if (!mFirstResponder) return false;
    if (event.type == SDL_TEXTINPUT) {
        // The event counts as taken even when the delegate refuses the text.
        Insert(FromUtf8(event.text.text));
        return true;
    }
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
    case SDLK_BACKSPACE: DeleteBackward(); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: Return(); return true;
    case SDLK_v:
        // A plain "v" is left alone here, since its character comes as a separate SDL_TEXTINPUT
        // event.
        if ((event.key.keysym.mod & KMOD_CTRL) == 0) return false;
        if (char* clip = SDL_GetClipboardText()) {
            Insert(FromUtf8(clip));
            SDL_free(clip);
        }
        return true;
    default: return false;
    }
}

void SdlTextField::Insert(const std::u32string& text) {
    if (text.empty()) return;
    // The range is an insertion: it starts at the end of the text and replaces nothing, hence
    // length 0.
    if (mDelegate.TextFieldShouldChangeCharacters(Utf16Length(mText), 0, text)) mText += text;
}

void SdlTextField::DeleteBackward() {
    if (mText.empty()) return;
    int end = Utf16Length(mText);
    // A character above 0xFFFF takes two UTF-16 units. For "a" and an emoji, end is 3 and the
    // delegate is asked about start 1, length 2, yet one element is popped.
    int last = mText.back() > 0xFFFF ? 2 : 1;
    if (mDelegate.TextFieldShouldChangeCharacters(end - last, last, std::u32string())) mText.pop_back();
}

void SdlTextField::Return() {
    if (mEnablesReturnKeyAutomatically && mText.empty()) return;
    mDelegate.TextFieldShouldReturn();
}

bool SdlTextField::ShowsClearButton() const {
    if (!mInView || mText.empty()) return false;
    switch (mClearButtonMode) {
    case CLEAR_BUTTON_WHILE_EDITING: return mFirstResponder;
    case CLEAR_BUTTON_UNLESS_EDITING: return !mFirstResponder;
    case CLEAR_BUTTON_ALWAYS: return true;
    default: return false;
    }
}

FieldRect SdlTextField::ClearButtonRect() const {
    // A field 60 wide and 30 high gets a side of min(30, 20) = 20, so the square runs from x 10 to
    // 30 and y -10 to 10 around the centre.
    const float side = std::min(mHeight, mWidth / 3.0f);
    return {mWidth / 2.0f - side, -side / 2.0f, side, side};
}

bool SdlTextField::HandleClick(float x, float y, bool pressed) {
    // Into field space: from the centre, turned back by the field's turn.
    const float dx = x - mCenterX, dy = y - mCenterY;
    const float cosine = std::cos(mRotation), sine = std::sin(mRotation);
    // This is the inverse rotation. In a field turned by 90 degrees, a click 10 points below the
    // centre (0, 10) becomes (10, 0), towards the field's right end.
    const bool onButton =
        ShowsClearButton() && ClearButtonRect().Contains(dx * cosine + dy * sine, dy * cosine - dx * sine);
    if (pressed) {
        // A press elsewhere resets the flag, so its release is not taken for the button's.
        mClearPressed = onButton;
        return onButton;
    }
    if (!mClearPressed) return false;
    mClearPressed = false;
    // Sliding off the button before the release leaves the text as it is, and the delegate is not
    // asked.
    if (onButton && mDelegate.TextFieldShouldClear()) mText.clear();
    // The release belongs to the press the field took, wherever it is.
    return true;
}

} // namespace Nuzo
