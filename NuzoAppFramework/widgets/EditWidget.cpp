/*
 * Draws a boxed line of text while idle and leaves editing to the shared EditManager while
 * focused. GotFocus loads the manager's field from mString and makes the widget its delegate;
 * ShouldChangeCharacters and ShouldClear then keep mString in step with the field. EditingEnded
 * takes the field's final text, reports it and gives up the focus, whereas LostFocus alone reports
 * nothing.
 */
#include "NuzoAppFramework/widgets/EditWidget.h"

#include <algorithm>

#include "NuzoAppFramework/graphics/Font.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"

namespace Nuzo {

int gEditWidgetColors[5][3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {255, 255, 255}};

EditWidget::EditWidget(int id, EditListener* listener) : mId(id), mEditListener(listener) {
    SetColors(gEditWidgetColors, 5);
}

EditWidget::~EditWidget() {
    // The manager is shared, so only the widget that is its current delegate ends the editing;
    // clearing the delegate leaves no pointer to the destroyed widget.
    EditManager* bridge = EditManager::GetManager();
    if (bridge->Delegate() == this) {
        bridge->EndEditing();
        bridge->SetDelegate(nullptr);
    }
    delete mFont;
}

void EditWidget::SetFont(Font* font) {
    delete mFont;
    mFont = font != nullptr ? font->Duplicate() : nullptr;
}

void EditWidget::SetText(const std::wstring& text) {
    mString = text;
    if (mHasFocus)
        EditManager::GetManager()->SetText(text);
}

const std::wstring& EditWidget::GetDisplayString() {
    if (mPasswordChar == 0)
        return mString;
    // Only the length decides whether the mask is rebuilt: going from "abc" to "abd" reuses the
    // same three characters.
    if (mPasswordString.size() != mString.size())
        mPasswordString.assign(mString.size(), mPasswordChar);
    return mPasswordString;
}

void EditWidget::GotFocus() {
    Widget::GotFocus();
    mEditing = true;
    EditManager* bridge = EditManager::GetManager();
    const TPoint<int> origin = GetAbsPos();
    bridge->SetBounds(origin.mX, origin.mY, mWidth, mHeight);
    bridge->SetText(mString);
    bridge->SetTextColor(GetColor(COLOR_TEXT));
    bridge->SetBackgroundColor(GetColor(COLOR_BKG));
    bridge->SetDelegate(this);
    bridge->SetEnablesReturnKeyAutomatically(!mReturnKeyAlwaysEnabled);
    bridge->SetKeyboardType(mKeyboardType);
    bridge->SetAutoCapitalizationType(mAutoCapitalization);
    bridge->SetBorderStyle(mBorderStyle);
    bridge->SetReturnKeyType(mReturnKeyType);
    bridge->BeginEditing();
}

void EditWidget::LostFocus() {
    EditManager::GetManager()->EndEditing();
    mEditing = false;
    Widget::LostFocus();
}

void EditWidget::EditingEnded() {
    mEditing = false;
    // The string is refreshed before the report, so a listener reading mString sees the same text
    // it is passed.
    mString = EditManager::GetManager()->GetText();
    if (mEditListener != nullptr)
        mEditListener->EditWidgetText(mId, mString);
    LostFocus();
    // The comparison leaves a focus alone that has meanwhile gone to another widget, for instance
    // from within the listener.
    if (mWidgetManager != nullptr && mWidgetManager->mFocusWidget == this)
        mWidgetManager->mFocusWidget = nullptr;
}

bool EditWidget::ShouldClear() {
    const bool clear = mEditListener == nullptr || mEditListener->ShouldClear();
    if (clear)
        mString.clear();
    return clear;
}

bool EditWidget::Allows(const std::wstring& candidate, const wchar_t* replacement) {
    // Over the limit only a change that does not lengthen the text passes
    // (so a text set longer by its owner can still be shortened).
    if (mMaxChars > 0 && static_cast<int>(candidate.size()) > mMaxChars && candidate.size() > mString.size())
        return false;
    // With a limit of 5, a text of 4 cannot grow to 6, but an owner-set text of 8 may become 7 or
    // swap a character. A deletion has an empty replacement, so only AllowText is asked.
    if (mEditListener == nullptr)
        return true;
    for (const wchar_t* c = replacement; *c != 0; ++c)
        if (!mEditListener->AllowChar(mId, *c))
            return false;
    return mEditListener->AllowText(mId, candidate);
}

bool EditWidget::ShouldChangeCharacters(int location, int length, const wchar_t* replacement) {
    if (replacement == nullptr)
        replacement = L"";
    // The range is clamped into the text: in "hello", location 3 with length 10 removes two
    // characters, and inserting "p" gives "help". A location past the end appends.
    const int size = static_cast<int>(mString.size());
    const int start = std::clamp(location, 0, size);
    const int count = std::clamp(length, 0, size - start);
    std::wstring candidate = mString.substr(0, static_cast<size_t>(start));
    candidate += replacement;
    candidate += mString.substr(static_cast<size_t>(start + count));
    if (!Allows(candidate, replacement))
        return false;
    mString = std::move(candidate);
    return true;
}

void EditWidget::Draw(Graphics* g) {
    if (mEditing)
        return;
    g->SetColor(GetColor(COLOR_BKG));
    g->FillRect(0, 0, mWidth, mHeight);
    if (!mHideText && mFont != nullptr) {
        // A copy takes the font and text colour, so g keeps its own font.
        Graphics text(*g);
        text.SetFont(mFont);
        text.SetColor(GetColor(COLOR_TEXT));
        // Centres the line vertically: height 40, font height 20 and ascent 15 put the baseline at
        // 15 + 10 = 25.
        text.DrawString(GetDisplayString(), 4, mFont->GetAscent() + (mHeight - mFont->GetHeight()) / 2);
    }
    g->SetColor(GetColor(COLOR_OUTLINE));
    g->DrawRect(0, 0, mWidth - 1, mHeight - 1);
}

}  // namespace Nuzo
