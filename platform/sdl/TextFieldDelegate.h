#pragma once
// What the window's text field tells its delegate (the application
// delegate): the text-field questions and reports, and the keyboard
// notifications with the keyboard's bounds (x, y, width, height).

#include <string>

namespace Nuzo {

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;

    // May [location, location + length) (16-bit units) become replacement?
    virtual bool TextFieldShouldChangeCharacters(int location, int length, const std::u32string& replacement) = 0;
    virtual bool TextFieldShouldReturn() = 0;
    virtual void TextFieldDidEndEditing() = 0;
    virtual bool TextFieldShouldClear() = 0;

    virtual void KeyboardWillShow(const float* bounds) = 0;
    virtual void KeyboardDidShow(const float* bounds) = 0;
    virtual void KeyboardWillHide(const float* bounds) = 0;
    virtual void KeyboardDidHide(const float* bounds) = 0;
};

} // namespace Nuzo
