/*
 * Carries an edit widget's requests to the native text field, and the field's questions back to
 * the widget's delegate. Values are converted on the way: wide strings to and from 32-bit text,
 * color components to fractions, logical points to screen points. All callers share one manager,
 * and with it one host, delegate and placement. EndEditing drops the delegate, so it must be set
 * again for the next round of editing.
 */
#include "NuzoAppFramework/shell/EditManager.h"

#include <algorithm>
#include <numbers>

#include "NuzoAppFramework/shell/TextEntryState.h"
#include "NuzoAppFramework/shell/NativeTextField.h"

namespace Nuzo {

// SetText and GetText copy character by character, which would cut characters above 0xFFFF if
// wchar_t were narrower.
static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide strings hold 32-bit characters");

namespace {
// Maps 0..255 to 0..1: 51 gives 0.2 and 255 gives 1.
float Fraction(int component) { return static_cast<float>(component) / 255.0f; }
} // namespace

// A character above 0xFFFF takes a surrogate pair in UTF-16, so "a" followed by U+1F600 gives 3.
int Utf16Length(const std::u32string& text) {
    int units = 0;
    for (char32_t c : text) units += c > 0xFFFF ? 2 : 1;
    return units;
}

EditManager* EditManager::GetManager() {
    static EditManager manager;
    return &manager;
}

bool EditManager::IsEditing() const { return IsNativeTextEntryActive(); }

void EditManager::BeginEditing() {
    // Set before the field is shown, so IsEditing already holds while the host shows it.
    SetNativeTextEntryActive(true);
    if (mHost) mHost->ShowTextField();
}

void EditManager::EndEditing() {
    // The delegate goes first, so the end-of-editing report that hiding the
    // field causes reaches nobody.
    mDelegate = nullptr;
    if (mHost) {
        // The field is shared, so the turn given by SetBounds is undone before the field is put
        // away.
        mHost->SharedTextField().SetRotation(0.0f);
        mHost->HideTextField();
    }
    SetNativeTextEntryActive(false);
}

void EditManager::SetBounds(int x, int y, int width, int height) {
    if (!mHost) return;
    NativeTextField& field = mHost->SharedTextField();
    // The frame supplies only the size; the position comes from SetCenter below. Mapping the
    // center rather than a corner keeps the field over its rectangle when it is turned about its
    // middle. The halves are whole numbers: x 10 and width 101 give 60.
    field.SetFrame(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    float screenX = 0.0f, screenY = 0.0f;
    UI_ORIENTATION orientation = UI_ORIENTATION_PORTRAIT;
    if (mPlacement) {
        mPlacement->MapLogicalPointToScreenPoint(static_cast<float>(x + width / 2), static_cast<float>(y + height / 2),
                                                 &screenX, &screenY);
        orientation = mPlacement->InterfaceOrientation();
    }
    field.SetCenter(screenX, screenY);
    // Degrees become radians: 90 gives about 1.571.
    field.SetRotation(OrientationAngleDegrees(orientation) * std::numbers::pi_v<float> / 180.0f);
}

void EditManager::SetText(const std::wstring& text) {
    if (mHost) mHost->SharedTextField().SetText(std::u32string(text.begin(), text.end()));
}

const wchar_t* EditManager::GetText() {
    std::u32string text = mHost ? mHost->SharedTextField().Text() : std::u32string();
    // One place is kept for the NUL.
    size_t count = std::min<size_t>(text.size(), kTextBufferChars - 1);
    std::copy_n(text.begin(), count, mTextBuffer);
    mTextBuffer[count] = L'\0';
    return mTextBuffer;
}

// Measures the field's whole text, not the cut copy from GetText: 300 plain characters count 300
// here, though GetText returns 255.
int EditManager::GetTextLength() { return mHost ? Utf16Length(mHost->SharedTextField().Text()) : 0; }

void EditManager::SetTextColor(const Color& color) {
    if (mHost)
        mHost->SharedTextField().SetTextColor(Fraction(color.mRed), Fraction(color.mGreen), Fraction(color.mBlue),
                                              Fraction(color.mAlpha));
}

void EditManager::SetBackgroundColor(const Color& color) {
    if (mHost)
        mHost->SharedTextField().SetBackgroundColor(Fraction(color.mRed), Fraction(color.mGreen),
                                                    Fraction(color.mBlue), Fraction(color.mAlpha));
}

void EditManager::SetReturnKeyType(RETURN_KEY_TYPE type) {
    if (mHost) mHost->SharedTextField().SetReturnKeyType(type);
}

void EditManager::SetBorderStyle(EDIT_BORDER_STYLE style) {
    if (mHost) mHost->SharedTextField().SetBorderStyle(style);
}

void EditManager::SetAutoCapitalizationType(AUTO_CAPITALIZATION_TYPE type) {
    if (mHost) mHost->SharedTextField().SetAutocapitalizationType(type);
}

void EditManager::SetKeyboardType(KEYBOARD_TYPE type) {
    if (mHost) mHost->SharedTextField().SetKeyboardType(type);
}

void EditManager::SetEnablesReturnKeyAutomatically(bool enables) {
    if (mHost) mHost->SharedTextField().SetEnablesReturnKeyAutomatically(enables);
}

void EditManager::EditingEnded() {
    if (mDelegate) mDelegate->EditingEnded();
}

bool EditManager::ShouldChangeCharacters(int location, int length, const wchar_t* replacement) {
    return mDelegate && mDelegate->ShouldChangeCharacters(location, length, replacement);
}

bool EditManager::ShouldClear() { return mDelegate && mDelegate->ShouldClear(); }

} // namespace Nuzo
