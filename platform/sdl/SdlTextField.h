#pragma once
// The native text field of the window shell, on SDL's text input. While it
// is first responder it takes typed text, paste (Ctrl+V), backspace and
// return; each edit is first asked of the delegate, which may refuse it.
// Showing it brings up the (synthesised) keyboard, hiding it takes it away
// and ends editing. The window draws it over the GL view (SdlTextOverlay).
// Where its clear-button mode asks for it, a field holding text shows a
// clear button at its right end: a click on it asks the delegate and empties
// the field only when the delegate agrees.

#include <SDL.h>

#include <string>

#include "NuzoAppFramework/shell/NativeTextField.h"
#include "platform/sdl/TextFieldDelegate.h"

namespace Nuzo {

struct FieldColor {
    float red = 0.0f, green = 0.0f, blue = 0.0f, alpha = 1.0f;
};

// A rectangle in field space: points from the field's centre, before the
// field's turn.
struct FieldRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// When the clear button shows, numbered as the platform's text field numbers
// its modes.
enum CLEAR_BUTTON_MODE {
    CLEAR_BUTTON_NEVER = 0,
    CLEAR_BUTTON_WHILE_EDITING = 1,
    CLEAR_BUTTON_UNLESS_EDITING = 2,
    CLEAR_BUTTON_ALWAYS = 3,
};

class SdlTextField : public NativeTextField {
public:
    explicit SdlTextField(TextFieldDelegate& delegate) : mDelegate(delegate) {}

    // NativeTextField.
    void SetFrame(float x, float y, float width, float height) override;
    void SetCenter(float x, float y) override;
    void SetRotation(float radians) override { mRotation = radians; }
    void SetText(const std::u32string& text) override { mText = text; }
    std::u32string Text() const override { return mText; }
    void SetTextColor(float red, float green, float blue, float alpha) override;
    void SetBackgroundColor(float red, float green, float blue, float alpha) override;
    void SetReturnKeyType(int type) override { mReturnKeyType = type; }
    void SetBorderStyle(int style) override { mBorderStyle = style; }
    void SetAutocapitalizationType(int type) override { mAutocapitalizationType = type; }
    void SetKeyboardType(int type) override { mKeyboardType = type; }
    void SetEnablesReturnKeyAutomatically(bool enables) override { mEnablesReturnKeyAutomatically = enables; }

    // Set up once at launch.
    void SetFont(const std::string& name, float size);
    void SetClearButtonMode(int mode) { mClearButtonMode = mode; }
    void SetAutocorrectionType(int type) { mAutocorrectionType = type; }

    // View hierarchy and keyboard.
    void AddToView() { mInView = true; }
    void RemoveFromSuperview() { mInView = false; }
    bool InView() const { return mInView; }
    // Keyboard bounds (x, y, width, height) the next show announces.
    void SetKeyboardBounds(float x, float y, float width, float height);
    void BecomeFirstResponder();
    void ResignFirstResponder();
    bool IsFirstResponder() const { return mFirstResponder; }

    // Takes the event when it is text input for the field; false otherwise.
    bool HandleEvent(const SDL_Event& event);
    // A press or release of the touch at a point of the view (points). A
    // press on the shown clear button is the field's, and so is the release
    // that follows it; released on the button, it asks the delegate and
    // empties the field on yes. False for a click the field does not take.
    bool HandleClick(float x, float y, bool pressed);

    // Whether the clear button shows now: the field is in the view, holds
    // text and its mode asks for the button in the present editing state.
    bool ShowsClearButton() const;
    // The clear button's square at the field's right end, as tall as the
    // field (at most a third of its width).
    FieldRect ClearButtonRect() const;

    // For drawing.
    float X() const { return mCenterX - mWidth / 2.0f; }
    float Y() const { return mCenterY - mHeight / 2.0f; }
    float Width() const { return mWidth; }
    float Height() const { return mHeight; }
    float Rotation() const { return mRotation; }
    FieldColor TextColor() const { return mTextColor; }
    FieldColor BackgroundColor() const { return mBackgroundColor; }
    int BorderStyle() const { return mBorderStyle; }
    int KeyboardType() const { return mKeyboardType; }
    int ReturnKeyType() const { return mReturnKeyType; }
    int AutocapitalizationType() const { return mAutocapitalizationType; }
    const std::string& FontName() const { return mFontName; }
    float FontSize() const { return mFontSize; }

private:
    void Insert(const std::u32string& text);
    void DeleteBackward();
    void Return();

    TextFieldDelegate& mDelegate;
    std::u32string mText;
    float mWidth = 0.0f, mHeight = 0.0f, mCenterX = 0.0f, mCenterY = 0.0f, mRotation = 0.0f;
    FieldColor mTextColor;
    FieldColor mBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    int mReturnKeyType = 0;
    int mBorderStyle = 0;
    int mAutocapitalizationType = 0;
    int mKeyboardType = 0;
    int mClearButtonMode = CLEAR_BUTTON_NEVER;
    // A press on the clear button waits for its release.
    bool mClearPressed = false;
    int mAutocorrectionType = 0;
    bool mEnablesReturnKeyAutomatically = false;
    std::string mFontName;
    float mFontSize = 17.0f;
    bool mInView = false;
    bool mFirstResponder = false;
    float mKeyboardBounds[4] = {0.0f, 264.0f, 320.0f, 216.0f};
};

} // namespace Nuzo
