#include "source/screens/MoreGamesDialog.h"

#include "AtlasResources/AtlasImageGlobals.h"
#include "NuzoAppFramework/audio/MusicInterface.h"
#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/images/ImageFileLoader.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/text/XMLParser.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodSizedButtons.h"
#include "source/interface/WidgetTransition.h"
#include "source/screens/MoreGamesFeed.h"
#include "source/screens/MoreGamesListWidget.h"
#include "source/screens/ScreenParts.h"

#include <new>

namespace Nuzo {

namespace {
constexpr float kMusicFadeSeconds = 0.2f;
constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 480;
constexpr int kPortraitListHeight = 338;
} // namespace

MoreGamesDialog::MoreGamesDialog(ZorORAre* app)
    : InterfaceWidget(app), mMessage(new FancyTextWidget()), mList(new MoreGamesListWidget(kListId, this)),
      mScroll(nullptr), mBackButton(nullptr), mTransition(nullptr), mGame(app) {
    mOpenUrl = [app](const std::string& url) { return app->OpenURL(url); };
    AddWidget(mMessage);
    mList->Resize(0, 0, MoreGamesListWidget::kRowWidth, 0);
    LoadEmUp();
    mScroll = new ScrollWidget();
    mScroll->EnableIndicators(IMAGE_SCROLL_INDICATOR);
    mScroll->AddWidget(mList);
    AddWidget(mScroll);
    mBackButton = NewSmallPill(kBackId, 1, L"BACK", this);
    AddWidget(mBackButton);
    mTransition = new WidgetTransition();
    mTransition->SetVisible(false);
    AddWidget(mTransition);
}

MoreGamesDialog::~MoreGamesDialog() {
    mScroll->RemoveWidget(mList);
    // Raw: a grandchild in the tree, which the child sweep does not reach.
    delete mList;
    DeleteAllChildren(*this);
}

void MoreGamesDialog::LoadEmUp() {
    XMLParser parser;
    MoreGamesFeed::Bound(parser);
    for (const std::string& folder : {GetDocumentsDir() + "net_content/", GetResourceDir() + "net_content/"}) {
        const std::string path = folder + MoreGamesFeed::kFileName;
        // The parser opens only a regular file within the feed's size and
        // never throws: a feed that cannot be examined, opened or is too
        // large counts as missing, and the next is tried.
        if (parser.OpenFile(path)) {
            mFeedFolder = folder;
            break;
        }
    }
    if (mFeedFolder.empty()) return;
    // The screen can do without its feed: memory that runs out while it is
    // read leaves the rest of it out instead of ending the game.
    try {
        MoreGamesFeed feed;
        feed.Read(parser);
        if (parser.HasFailed())
            QokLogger::Warn(__LINE__, __FUNCTION__,
                            "more games: the feed stops early at line " + std::to_string(parser.GetCurrentLineNum()) +
                                " (" + WStringToString(parser.GetErrorText()) + "): " + parser.GetFileName());
        mIntroText = std::move(feed.introText);
        for (const MoreGamesEntry& entry : feed.entries)
            if (!AddRow(entry.image, entry.link)) break;
    } catch (const std::bad_alloc&) {
        QokLogger::Warn(__LINE__, __FUNCTION__,
                        "more games: no memory for the feed; the rest of it is left out (" +
                            std::to_string(mList->RowCount()) + " rows kept)");
    }
}

bool MoreGamesDialog::AddRow(const std::string& image, const std::string& link) {
    // The name comes from a downloaded feed: it must name a file in the feed's folder.
    if (!MoreGamesFeed::IsPlainFileName(image)) return true;
    // A banner is a picture the screen can do without, whether a content
    // update brought it or the bundle's stock feed holds it: it is decoded
    // within the bound for pictures from outside, and one that is larger,
    // damaged or finds no memory leaves its row out instead of ending the start.
    std::unique_ptr<Image> banner(
        LoadOutsideImageFile(mFeedFolder + image, PIXEL_FORMAT_UNSPECIFIED, ImageLib::gAlphaComposeColor));
    if (banner == nullptr) return true;
    const std::size_t pixels = std::size_t(banner->GetWidth()) * std::size_t(banner->GetHeight());
    if (pixels > kBannerPixels - mBannerPixels) {
        QokLogger::Warn(__LINE__, __FUNCTION__,
                        "more games: the feed is cut short at the banner " + mFeedFolder + image +
                            ": the banners would pass " + std::to_string(kBannerPixels) + " pixels");
        return false;
    }
    mBannerPixels += pixels;
    mBanners.push_back(std::move(banner));
    mList->AddRow(mBanners.back().get(), link);
    return true;
}

void MoreGamesDialog::Compose() {
    mMessage->Clear();
    mMessage->SetComposeFont(FONT_TEXT);
    mMessage->SetComposeColor(Color::White);
    mMessage->SetComposeAlignment(0);
    mMessage->AddWrappedText(mIntroText, 0);
    mMessage->NewLine(0);
    mMessage->ComposeFinish(2);
}

void MoreGamesDialog::SetupForState(int state, int visible, int landscape) {
    InterfaceWidget::SetupForState(state, visible, landscape);
    Resize(0, 0, mGame->mWidth, mGame->mHeight);
    const int buttonHeight = mBackButton->mHeight;
    if (landscape == 1) {
        mMessage->Resize(0, 0, 160, 200);
        mBackButton->Resize(0, 240 - buttonHeight / 2, 160, buttonHeight); // centred on (80, 240)
        mScroll->Resize(160, 0, kLogicalWidth, kLogicalWidth);
        mScroll->SetScrollInsets(Insets(0, 0, 0, 0));
        mScroll->EnableOverlays(false);
    } else {
        const int fontHeight = FONT_TEXT != nullptr ? FONT_TEXT->GetHeight() : 0;
        mMessage->Resize(0, 0, mGame->mWidth, 3 * fontHeight);
        mBackButton->Resize(0, kLogicalHeight - buttonHeight, kLogicalWidth, buttonHeight);
        mScroll->Resize(0, mMessage->mY + mMessage->mHeight, kLogicalWidth, kPortraitListHeight);
        auto heightOf = [](Image* image) { return image != nullptr ? image->GetHeight() : 0; };
        mScroll->SetScrollInsets(
            Insets(0, heightOf(IMAGE_MORE_GAMES_LIST_TOP_OV), 0, heightOf(IMAGE_MORE_GAMES_LIST_BOTTOM_OV)));
        mScroll->ScrollToMin(false);
        mScroll->mOverlays.clear();
        mScroll->AddOverlayImage(IMAGE_MORE_GAMES_LIST_TOP_OV, TPoint<int>(0, 0));
        mScroll->AddOverlayImage(IMAGE_MORE_GAMES_LIST_BOTTOM_OV,
                                 TPoint<int>(0, mScroll->mHeight - heightOf(IMAGE_MORE_GAMES_LIST_BOTTOM_OV)));
        mScroll->SetColor(0, Color(0, 0, 0, 167));
        mScroll->EnableBackgroundFill(true);
        mScroll->EnableOverlays(true);
    }
    Compose();
    mScroll->SetIndicatorsInsets(Insets(2, 2, 4, 2));
    mScroll->FlashIndicators();
    mList->Resize(mList->mX, mList->mY, mScroll->mWidth, mList->mHeight);
    mScroll->ClientSizeChanged();
}

void MoreGamesDialog::TransitionInToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionInToState(state, visible, landscape);
    const bool wide = landscape == 1;
    mMessage->SlideIn(wide ? TRANSITION_SUBTYPE_LEFT : TRANSITION_SUBTYPE_TOP, 0.0f, 0.5f);
    mTransition->SlideIn(mScroll, TRANSITION_SUBTYPE_RIGHT, 0.0f, 0.5f);
    mBackButton->SlideIn(wide ? TRANSITION_SUBTYPE_LEFT : TRANSITION_SUBTYPE_BOTTOM, 0.0f, 0.5f);
    BeginTransactionTimer(0.5f);
}

void MoreGamesDialog::TransitionOutToState(int state, int visible, int landscape) {
    InterfaceWidget::TransitionOutToState(state, visible, landscape);
    mMessage->FadeOut(0.0f, 0.5f);
    mTransition->FadeOut(mScroll, 0.0f, 0.5f);
    mBackButton->FadeOut(0.0f, 0.5f);
    BeginTransactionTimer(0.5f);
}

void MoreGamesDialog::ButtonPress(int) { mGame->PlaySample(SOUND_CLICK); }

void MoreGamesDialog::DialogButtonPress(int, int) { mGame->PlaySample(SOUND_CLICK); }

void MoreGamesDialog::ButtonDepress(int id) {
    if (id == kBackId) mGame->GotoInterfaceState(kStateMainMenu);
}

void MoreGamesDialog::DialogButtonDepress(int dialog, int row) {
    if (dialog != kListId) return;
    const std::string link = mList->GetLinkForRow(row);
    // The opener takes web links only, as one argument, never through a shell.
    if (!link.empty() && mOpenUrl(link) && mGame->mMusicInterface != nullptr)
        mGame->mMusicInterface->StopMusic(kMusicFadeSeconds);
}

} // namespace Nuzo
