#pragma once
// The name entry after a classic, action or endless game whose score made
// its mode's top five (slot 9, state 22, over the finished board). The score
// is already in the table under the last name; this screen only renames
// that entry. The return key submits, and every submission - even an empty
// one, which keeps the entry's name - leads on to the game-over screen.

#include "NuzoAppFramework/widgets/EditListener.h"
#include "source/interface/InterfaceWidget.h"
#include "source/toolkit/KeyInterpolator.h"

#include <string>

namespace Nuzo {

class EditWidget;
class FancyTextWidget;
class ImageWidget;
class ZorORAre;

class HighScoreNameDialog : public InterfaceWidget, public EditListener {
public:
    static constexpr int kEditId = 1;
    static constexpr int kMaxNameChars = 8;

    explicit HighScoreNameDialog(ZorORAre* app);
    ~HighScoreNameDialog() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void InterfaceTransactionEnd(int state) override;
    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void EditWidgetText(int id, const std::wstring& text) override;
    bool AllowChar(int, wchar_t) override { return true; }

    KeyInterpolator<float> mDimKeys;
    FancyTextWidget* mMessage;
    ImageWidget* mNameRing;
    EditWidget* mNameEdit;
    std::wstring mName;

private:
    ZorORAre* mGame;
};

} // namespace Nuzo
