#pragma once
// The platform's native text field, as the text-entry manager drives it, and
// the host (the window shell's application delegate) that shows and hides it.
// Enumerated settings are passed through unchanged: their numbering is the
// platform's own.

#include <string>

namespace Nuzo {

class NativeTextField {
public:
    virtual ~NativeTextField() = default;

    // Size of the field in screen points; its position comes from the centre.
    virtual void SetFrame(float x, float y, float width, float height) = 0;
    virtual void SetCenter(float x, float y) = 0;
    // Turns the field about its centre (radians); 0 is the identity.
    virtual void SetRotation(float radians) = 0;
    virtual void SetText(const std::u32string& text) = 0;
    virtual std::u32string Text() const = 0;
    // Colour components as fractions of 1.
    virtual void SetTextColor(float red, float green, float blue, float alpha) = 0;
    virtual void SetBackgroundColor(float red, float green, float blue, float alpha) = 0;
    virtual void SetReturnKeyType(int type) = 0;
    virtual void SetBorderStyle(int style) = 0;
    virtual void SetAutocapitalizationType(int type) = 0;
    virtual void SetKeyboardType(int type) = 0;
    virtual void SetEnablesReturnKeyAutomatically(bool enables) = 0;
};

class TextFieldHost {
public:
    virtual ~TextFieldHost() = default;

    virtual NativeTextField& SharedTextField() = 0;
    // Puts the field over the GL view and gives it the keyboard.
    virtual void ShowTextField() = 0;
    // Takes the field away; the GL view gets the keyboard back.
    virtual void HideTextField() = 0;
};

} // namespace Nuzo
