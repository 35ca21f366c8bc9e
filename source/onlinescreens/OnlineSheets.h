#pragma once
// The action sheets of the online screens, in the one-minute mode's look: a
// message with one OK button, or a question with a danger and a cancel
// button. The sheet reports its result to the listener when it has slid
// away; it deletes itself.

#include <string>

namespace Nuzo {

class DialogHost;
class DialogListener;

inline constexpr int kSheetButtonDanger = 1002;
inline constexpr int kSheetButtonCancel = 1003;

void PresentOkSheet(int sheetId, DialogListener* listener, DialogHost* app, const std::wstring& text);
void PresentQuestionSheet(int sheetId, DialogListener* listener, DialogHost* app, const std::wstring& text,
                          const std::wstring& danger, const std::wstring& cancel);

} // namespace Nuzo
