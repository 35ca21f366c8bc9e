// FancyTextWidget: word wrapping. One pass over the characters keeps the
// start of the current line segment and the position just after the last
// break opportunity (white space); when the segment no longer fits beside
// what the open line already holds, the segment up to that break becomes a
// line of its own.

#include <cwctype>

#include "NuzoAppFramework/fonts/Font.h"
#include "source/interface/FancyTextWidget.h"

namespace Nuzo {

namespace {

std::wstring TrimmedSpan(const std::wstring& text, size_t begin, size_t end) {
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin])))
        ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

}  // namespace

void FancyTextWidget::AddWrappedText(const std::wstring& text, int lineGap) {
    const int available = mWidth;
    size_t segmentStart = 0;
    size_t lastBreak = 0;
    int runWidth = 0;
    int widthAtBreak = 0;
    wchar_t previous = 0;
    bool breakAllowed = false;
    size_t i = 0;
    while (i < text.size()) {
        wchar_t c = text[i];
        size_t next = i + 1;
        if (c == L'^') {
            // A lone caret is a colour mark: not measured at all.
            if (next >= text.size() || text[next] != L'^') {
                i = next;
                continue;
            }
            ++next;
            breakAllowed = lastBreak > segmentStart;
        } else if (c == L'\n') {
            if (i > segmentStart)
                AddText(text.substr(segmentStart, i - segmentStart));
            NewLine(lineGap);
            segmentStart = lastBreak = next;
            runWidth = 0;
            breakAllowed = false;
        } else if (std::iswspace(static_cast<wint_t>(c))) {
            lastBreak = next;
            widthAtBreak = runWidth;
            breakAllowed = true;
        } else {
            breakAllowed = lastBreak > segmentStart;
        }
        runWidth += mComposeFont->CharWidthKern(c, previous);
        if (runWidth + mLineWidth > available && breakAllowed) {
            AddText(TrimmedSpan(text, segmentStart, lastBreak));
            NewLine(lineGap);
            // The white space at the break and what followed it stay counted.
            runWidth -= widthAtBreak;
            segmentStart = lastBreak;
        }
        previous = c;
        i = next;
    }
    AddText(text.substr(segmentStart));
}

}  // namespace Nuzo
