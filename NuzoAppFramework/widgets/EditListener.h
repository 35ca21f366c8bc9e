#pragma once
// Receiver of an edit widget's text changes and the filter it asks before
// accepting typed characters.

#include <string>

namespace Nuzo {

class EditListener {
public:
    virtual void EditWidgetText(int id, const std::wstring& text) {
        (void)id;
        (void)text;
    }
    virtual bool AllowChar(int id, wchar_t c) {
        (void)id;
        (void)c;
        return true;
    }
    virtual bool AllowText(int id, const std::wstring& text) {
        (void)id;
        (void)text;
        return true;
    }
    virtual bool ShouldClear() { return true; }

protected:
    // Listeners are never deleted through this interface.
    ~EditListener() = default;
};

} // namespace Nuzo
