#pragma once
// The more-games screen (slot 14, state 27 from the main menu): the feed's
// introductory text, a scrolling list of banner rows and BACK. A tap on a
// row opens its link through the platform (only web links open) and fades
// the music out when it did. The feed is read once, when the screen is
// built: the one the content update left in the Documents folder, else the
// stock one of the bundle. Banners are looked up beside the feed they come
// with. The feed is read within bounds (MoreGamesFeed.h), its banners within
// one budget of pixels, and memory that runs out while it is read leaves the
// rest of it out.

#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/interface/InterfaceWidget.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Nuzo {

class FancyTextWidget;
class Image;
class MoreGamesListWidget;
class PodSmallButton;
class ScrollWidget;
class WidgetTransition;
class ZorORAre;

class MoreGamesDialog : public InterfaceWidget, public ButtonListener, public DialogListener {
public:
    static constexpr int kListId = 0;
    static constexpr int kBackId = 1;

    explicit MoreGamesDialog(ZorORAre* app);
    ~MoreGamesDialog() override;

    // The pixels of all banners together: as many as the largest one may
    // have, which the address space a start needs allows for.
    static constexpr std::size_t kBannerPixels = kOutsidePictureMaxPixels;

    void LoadEmUp();
    // Adds the entry's row when its banner loads; false once the banners
    // would pass kBannerPixels, where the feed is cut short.
    bool AddRow(const std::string& image, const std::string& link);

    void SetupForState(int state, int visible, int landscape) override;
    void TransitionInToState(int state, int visible, int landscape) override;
    void TransitionOutToState(int state, int visible, int landscape) override;
    void ButtonPress(int id) override;
    void ButtonDepress(int id) override;
    void DialogButtonPress(int dialog, int button) override;
    void DialogButtonDepress(int dialog, int row) override;

    std::wstring mIntroText;
    FancyTextWidget* mMessage;
    MoreGamesListWidget* mList;
    ScrollWidget* mScroll;
    PodSmallButton* mBackButton;
    WidgetTransition* mTransition;
    // How a link is opened: the platform's opener by default.
    std::function<bool(const std::string&)> mOpenUrl;

private:
    void Compose();

    ZorORAre* mGame;
    // The folder the feed was read from, where its banners are.
    std::string mFeedFolder;
    std::vector<std::unique_ptr<Image>> mBanners;
    std::size_t mBannerPixels = 0;
};

} // namespace Nuzo
