#pragma once
// A panel that shows one page at a time and changes pages with a short push:
// a message with an icon (news, warning, new weekly tournament), the result
// of the last one-minute game (score banner, score, medal button and coins
// earned), or nothing. Each new page is drawn once into an off-screen image;
// a page change then moves only the old and the new page's images (40
// ticks), with the children hidden.

#include "NuzoAppFramework/geometry/Point.h"
#include "source/interface/SlicedDialog.h"
#include "source/toolkit/Timeline.h"

#include <string>

namespace Nuzo {

class ButtonListener;
class FacebookInterface;
class FancyTextWidget;
class Image;
class MemoryImage;
class PodMedalButton;

inline constexpr TPoint<int> HIGH_SCORE_BANNER_POS(15, 16);

class TurboNotificationWidget : public SlicedDialog {
public:
    static constexpr int kFlipTicks = 40;

    // The sliced form: side cap (mirrored on the right) and stretched fill.
    TurboNotificationWidget(int id, Image* side, Image* fill, ButtonListener* listener);
    // The image form: a plain background image.
    TurboNotificationWidget(int id, Image* background, ButtonListener* listener);
    ~TurboNotificationWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetVisible(bool visible) override;
    void SetDisabled(bool disabled) override;

    void SetupForMessage(Image* icon, const std::wstring& text);
    void SetupForWarning(const std::wstring& text);
    void SetupForNews(const std::wstring& text);
    void SetupForNewTournament(long startTime);
    void SetupForGameOver(FacebookInterface* service);
    void SetupBlank();
    // The next page shows without animation.
    void Reset();
    void FlipComplete();

    bool IsFlipping();

    int mCoinsEarned = 0;
    bool mSliced;
    int mId;
    ButtonListener* mListener;
    FancyTextWidget* mText = nullptr;
    PodMedalButton* mMedalButton = nullptr;
    Image* mBackgroundImage = nullptr;
    Image* mIcon = nullptr;
    Image* mBanner = nullptr;
    TPoint<int> mIconPos;
    TPoint<int> mBannerPos;
    Timeline<TurboNotificationWidget> mTimeline{this};
    float mOldAlpha = 1.0f;
    float mNewAlpha = 1.0f;
    TPoint<int> mOldOffset;
    TPoint<int> mNewOffset;
    MemoryImage* mCacheImages[2] = {nullptr, nullptr};
    bool mHasPage = false;
    bool mDrawingCache = false;

private:
    void Init(Image* background);
    void EndSetup();
    void DrawToCacheImage();
    void HideMedalButton();
    void ShowChildren();
    void DrawPageDecor(Graphics* g, int alpha);
};

} // namespace Nuzo
