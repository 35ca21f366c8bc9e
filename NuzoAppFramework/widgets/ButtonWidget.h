#pragma once
// The framework push button: an id, an optional label in its own copy of a
// font, either a drawn bevel frame or images for the normal, hovered,
// pressed and disabled looks, a fading hover image, and a listener that hears
// press, click, hold and hover events by id.

#include <string>

#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/Widget.h"

namespace Nuzo {

class Font;
class Image;

// Rows of red, green, blue: label, label hovered or pressed, dark bevel edge,
// light bevel edge, inner bevel shade, face.
extern int gButtonWidgetColors[6][3];

class ButtonWidget : public Widget {
public:
    enum ColorIndex {
        COLOR_LABEL = 0,
        COLOR_LABEL_HILITE = 1,
        COLOR_DARK_OUTLINE = 2,
        COLOR_LIGHT_OUTLINE = 3,
        COLOR_MEDIUM_OUTLINE = 4,
        COLOR_BKG = 5,
    };

    ButtonWidget(int id, ButtonListener* listener);
    ~ButtonWidget() override;

    using Widget::MouseDown;
    using Widget::MouseUp;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int clickCount) override;
    void MouseDown(int x, int y, int button, int clicks) override;
    void MouseUp(int x, int y, int clickCount) override;
    void MouseUp(int x, int y, int button, int clicks) override;

    // Draws the part rect of mButtonImage when rect has a width, else image whole.
    virtual void DrawButtonImage(Graphics* g, Image* image, const TRect<int>& rect, int x, int y);
    // Keeps a duplicate of the font; the caller keeps its own.
    virtual void SetFont(Font* font);
    // Held, with the finger still on it, and enabled.
    virtual bool IsButtonDown();

    int mId;
    std::wstring mLabel;
    int mLabelAlignment = 0;
    Font* mFont = nullptr;
    Image* mButtonImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    TRect<int> mNormalRect;
    TRect<int> mOverRect;
    TRect<int> mDownRect;
    TRect<int> mDisabledRect;
    bool mInverted = false;
    bool mNoDraw = false;
    bool mNoFrame = false;
    ButtonListener* mListener;
    double mOverAlpha = 0.0;
    double mOverFadeOutSpeed = 0.0;
    double mOverFadeInSpeed = 0.0;

private:
    struct LabelPlace {
        int x;
        int y;
    };
    LabelPlace PlaceLabel(Graphics* g);
    void DrawFrame(Graphics* g, bool pressedLook, LabelPlace label);
    void DrawImages(Graphics* g, bool pressedLook, LabelPlace label);
    void DrawLabel(Graphics* g, int colorIndex, int x, int y);
    bool HasLook(Image* image, const TRect<int>& rect) const;
    void UpdateOverFade();
};

} // namespace Nuzo
