#pragma once
// The fading message box of the boost menu and the coin store: a framed
// 240 by 205 panel with one centred, word-wrapped message ("Please wait", the
// boost shop's own message). A fade-out that reaches 0 hides the box.

#include "NuzoAppFramework/widgets/Insets.h"
#include "source/interface/SlicedDialog.h"

#include <string>

namespace Nuzo {

class FancyTextWidget;

inline const Insets kMessageInsets(24, 24, 24, 24);

class BoostStoreErrorWidget : public SlicedDialog {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 205;

    BoostStoreErrorWidget();
    ~BoostStoreErrorWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;

    void SetMessage(const std::wstring& text);
    void FadeIn(float delay, float end);
    void FadeOut(float delay, float end);

    FancyTextWidget* mText = nullptr;
};

} // namespace Nuzo
