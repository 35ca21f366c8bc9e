// Reference screenshots of the toolkit in the game's own art: an alert, an
// action sheet, a row of pod buttons, a rich-text block and a scrolled
// table, each drawn through the real renderer and checked against its
// reference (ZR_UPDATE_GOLDEN=1 rewrites them) and by a few probe pixels, so
// that a wrong reference cannot hide a fault.

#include <filesystem>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NuzoAppFramework/widgets/ScrollWidget.h"
#include "source/interface/ActionSheet.h"
#include "source/interface/Alert.h"
#include "source/interface/FancyTextWidget.h"
#include "source/interface/PodRoundButtons.h"
#include "source/interface/PodSizedButtons.h"
#include "source/interface/TableWidget.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"
#include "tests/source/interface/BundleArt.h"
#include "tests/source/interface/FakeDialogHost.h"
#include "tests/source/interface/GoldenPng.h"

namespace Nuzo {
namespace {

// Draws real widgets and dialogs on a headless surface and judges each frame twice, against a
// stored picture and by pixels probed at places taken mostly from the widgets' own layout. The
// fixture loads the art first, then makes a host whose widget manager holds whatever a test adds
// or presents. Ticks or direct Update calls bring animations to a fixed point before Draw captures
// one frame. Widgets that live on a test's stack are taken out of the manager before they go out
// of scope.
constexpr Rgba kDimmer{0, 0, 0, 192};
// This and kRowDark repeat colours that CaptionTable::DrawRow fills with, so they have to change
// together.
constexpr Rgba kHighlight{200, 120, 40, 255};
constexpr Rgba kRowDark{40, 40, 70, 255};

// Rows of alternating shades with a caption; the highlighted one orange.
class CaptionTable : public TableWidget {
public:
    CaptionTable() : TableWidget(3, nullptr) {}
    void DrawRow(int row, Graphics* g, bool highlighted) override {
        // Only the size is used: drawing starts at 0, 0 because the origin is already at the row's
        // corner.
        const TRect<int>& rect = GetRowRect(row);
        // The highlight wins over the alternation; otherwise even rows are the lighter ones.
        g->SetColor(highlighted ? Color(200, 120, 40) : row % 2 == 0 ? Color(60, 60, 90) : Color(40, 40, 70));
        g->FillRect(0, 0, rect.mWidth, rect.mHeight);
        g->SetColor(Color::White);
        g->SetFont(FONT_TEXT);
        // Rows count from 0 but captions from 1, so row 4 reads "Row 5".
        g->DrawString(L"Row " + std::to_wstring(row + 1), 60, 26);
    }
};

class ToolkitGoldenTest : public HeadlessRendererFixture {
protected:
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be checked
        // here before the art is loaded.
        if (HasFatalFailure())
            return;
        art = std::make_unique<ZrTest::BundleArt>(ZR_GAME_BUNDLE_DIR);
        ASSERT_TRUE(art->Loaded()) << "the generated bundle's atlas sheets";
        host = std::make_unique<ZrTest::FakeDialogHost>();
    }
    void TearDown() override {
        // The reverse of SetUp: the host goes before the art its widgets may still point at, and
        // the renderer goes last.
        host.reset();
        art.reset();
        HeadlessRendererFixture::TearDown();
    }

    CapturedFrame Draw() {
        // The manager paints the whole screen itself, so the Graphics passed in is not used.
        return RenderFrame([this](Graphics&) { host->mManager.DrawScreen(); });
    }
    static void ExpectGolden(const CapturedFrame& frame, const std::string& name) {
        // Check returns an empty string for a match and otherwise a description, which becomes the
        // failure message.
        const std::string difference =
            ZrTest::GoldenPng::Check(frame, (std::filesystem::path(ZR_INTERFACE_GOLDEN_DIR) / name).string(), 2);
        EXPECT_TRUE(difference.empty()) << name << ": " << difference;
    }
    // Pixels of the row band [top, bottom) that are not transparent.
    static int DrawnInRows(const CapturedFrame& frame, int top, int bottom) {
        int drawn = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < frame.width; ++x)
                drawn += PixelOf(frame, x, y).a != 0 ? 1 : 0;
        return drawn;
    }

    std::unique_ptr<ZrTest::BundleArt> art;
    std::unique_ptr<ZrTest::FakeDialogHost> host;
    ZrTest::RecordingDialogListener listener;
};

TEST_F(ToolkitGoldenTest, Alert) {
    auto* alert = new Alert(28, &listener, host.get());
    alert->SetHeadingText(L"No More Moves");
    alert->SetBodyText(L"There are no moves left on the board. Your game is over.");
    alert->AddButton(1000, 1, L"OK");
    alert->Present();
    // The picture depends on how far the dialog has moved since Present, so this count belongs to
    // the reference image.
    host->Ticks(30);
    const CapturedFrame frame = Draw();
    ExpectGolden(frame, "alert.png");
    EXPECT_PIXEL_NEAR(frame, 4, 4, kDimmer) << "the dimmer over the screen";
    const TRect<int> box = alert->mBox;
    EXPECT_GT(PixelOf(frame, box.mX + box.mWidth / 2, box.mY + 10).a, 240) << "the box over the dimmer";
    EXPECT_PIXEL_NEAR(frame, box.mX - 4, box.mY + box.mHeight / 2, kDimmer) << "left of the box";
    const TRect<int> button = alert->mButtons[0]->GetRect();
    EXPECT_GT(DrawnInRows(frame, button.mY, button.mY + button.mHeight), 300 * button.mHeight / 2);
}

TEST_F(ToolkitGoldenTest, ActionSheet) {
    auto* sheet = new ActionSheet(5, &listener, host.get(), false);
    sheet->SetText(L"Leave this game? Your progress is saved.");
    sheet->AddButton(1000, L"Main Menu");
    sheet->AddButton(1002, L"Restart");
    sheet->SetCancelButton(1003, L"Cancel");
    sheet->Present();
    host->Ticks(30);
    const CapturedFrame frame = Draw();
    ExpectGolden(frame, "action_sheet.png");
    // The sheet's rectangle starts with the dimmed part, and the panel begins where that ends.
    const int panelTop = sheet->mY + sheet->mDimmerRect.mHeight;
    EXPECT_PIXEL_NEAR(frame, 4, 4, kDimmer);
    EXPECT_PIXEL_NEAR(frame, 4, panelTop - 2, kDimmer) << "just above the panel";
    EXPECT_GT(PixelOf(frame, 160, 476).a, 230) << "the panel reaches the bottom";
    EXPECT_GT(PixelOf(frame, 160, panelTop + 4).a, 230);
}

TEST_F(ToolkitGoldenTest, PodButtonRow) {
    // The three small buttons share one strip and ring and differ in their cel: 0, 1 and 4.
    PodSmallButton plain(1, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 0, L"Play", nullptr);
    PodSmallButton held(2, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 1, L"Back", nullptr);
    PodSmallButton danger(3, IMAGE_SMALL_BUTTONS, IMAGE_SMALL_BUTTON_RING, 4, L"Quit", nullptr);
    PodBigButton big(4, 0, L"Classic", nullptr);
    PodPauseButton pause(5, nullptr);
    PodQuokkaButton chest(6, nullptr);
    chest.SetNewContent(true);
    // A fixed number of ticks puts the sparkles at the same angles on each run, 40 * 0.015 = 0.6
    // for the first.
    for (int tick = 0; tick < 40; ++tick)
        chest.Update();
    const int y = 60;
    plain.Resize(8, y, 100, plain.mHeight);
    held.Resize(110, y, 100, held.mHeight);
    danger.Resize(212, y, 100, danger.mHeight);
    big.MoveCentered(160, 180);
    pause.Move(40, 280);
    chest.Move(180, 280);
    // The list type is spelled out because the pointers have different types and a bare braced
    // list would not deduce one.
    for (Widget* button : std::initializer_list<Widget*>{&plain, &held, &danger, &big, &pause, &chest})
        host->mManager.AddWidget(button);
    // Set by hand, since no touch is sent to the button.
    held.mIsDown = held.mIsOver = true;
    const CapturedFrame frame = Draw();
    // The manager holds pointers to buttons on this stack, so they come out before any check can
    // end the test.
    host->mManager.RemoveAllWidgets();
    ExpectGolden(frame, "pod_buttons.png");

    // The ring's left edge, half opaque at rest and whole while held.
    const int ringY = y + plain.mRingRect.mY + plain.mRingRect.mHeight / 2;
    int restAlpha = 0;
    int heldAlpha = 0;
    // Taking the strongest of four columns keeps the check independent of exactly where the ring's
    // soft edge begins.
    for (int dx = 0; dx < 4; ++dx) {
        restAlpha = std::max<int>(restAlpha, PixelOf(frame, 8 + plain.mRingRect.mX + dx, ringY).a);
        heldAlpha = std::max<int>(heldAlpha, PixelOf(frame, 110 + held.mRingRect.mX + dx, ringY).a);
    }
    EXPECT_GT(restAlpha, 0);
    EXPECT_GT(heldAlpha, restAlpha);
    EXPECT_PIXEL_NEAR(frame, 160, 30, kClear) << "above the row";
    EXPECT_GT(DrawnInRows(frame, big.mY, big.mY + big.mHeight), 0);
}

TEST_F(ToolkitGoldenTest, RichTextBlock) {
    FancyTextWidget text;
    // The height starts at 0 and comes from composing; the checks below read it back.
    text.Resize(20, 60, 280, 0);
    text.Clear();
    text.SetComposeAlignment(0);
    text.SetComposeFont(FONT_BUTTON);
    text.SetComposeColor(Color::White);
    text.AddWrappedText(L"How to Play", 0);
    text.NewLine(6);
    text.SetComposeFont(FONT_TEXT);
    text.SetComposeColor(Color(255, 220, 120));
    text.AddWrappedText(L"Swap two gems to line up three or more of a colour.\nFour in a row make a power gem.", 0);
    text.NewLine(4);
    // Back to the left edge, which the last check needs: the image then starts at x 0.
    text.SetComposeAlignment(-1);
    text.AddImage(IMAGE_PAUSE_BUTTON_PAUSE);
    text.AddText(L" pauses the game");
    // The text stands on the image's baseline: room for its descenders.
    text.NewLine(6);
    // Ends the composing; the height and the chunks are read only after this.
    text.ComposeFinish(0);
    host->mManager.AddWidget(&text);
    const CapturedFrame frame = Draw();
    host->mManager.RemoveAllWidgets();
    ExpectGolden(frame, "rich_text.png");

    EXPECT_EQ(DrawnInRows(frame, 0, 60), 0);
    EXPECT_EQ(DrawnInRows(frame, 60 + text.mHeight, 480), 0) << "nothing below the composed height";
    const FancyTextWidget::Chunk& title = text.mChunks[0];
    // Chunk positions are relative to the widget, so its y of 60 is added.
    EXPECT_GT(DrawnInRows(frame, 60 + title.mY, 60 + title.mY + title.mHeight), 0);
    EXPECT_GT(title.mX, 0) << "the title is centred";
    // With the image at x 0, text placed directly after it starts at the image's width.
    EXPECT_EQ(text.mChunks.back().mX, text.mChunks[text.mChunks.size() - 2].mWidth) << "text after the image";
}

TEST_F(ToolkitGoldenTest, ScrolledTable) {
    auto* scroll = new ScrollWidget();
    auto* table = new CaptionTable();
    for (int row = 0; row < 12; ++row)
        table->AddRow(280, 40);
    scroll->Resize(20, 40, 280, 300);
    scroll->AddWidget(table);
    scroll->EnableIndicators(IMAGE_SCROLL_INDICATOR);
    // The 12 rows make 480 of content in a viewport of 300, so the offset can go up to 180 and 120
    // is within reach. It puts row 3, content 120 to 160, at the top, without an animation.
    scroll->ScrollToPoint(TPoint<int>(0, 120), false);
    scroll->FlashIndicators();
    table->mHighlightRow = 4;
    host->mManager.AddWidget(scroll);
    host->Ticks(25);
    const CapturedFrame frame = Draw();
    // Taken out before the delete, or the manager would keep a pointer to a dead widget.
    host->mManager.RemoveWidget(scroll);
    delete scroll;
    ExpectGolden(frame, "scrolled_table.png");

    // Row 4 (content 160 to 200) shows at 40 to 80 in the viewport.
    EXPECT_PIXEL_NEAR(frame, 30, 40 + 45, kHighlight);
    // 5 below the viewport's top is content 125, in row 3, which is odd and so dark.
    EXPECT_PIXEL_NEAR(frame, 30, 40 + 5, kRowDark) << "row 3 at the viewport's top";
    // The viewport ends at 340. Unclipped, this pixel would show content 425, which is row 10.
    EXPECT_PIXEL_NEAR(frame, 30, 345, kClear) << "clipped below the viewport";
    EXPECT_PIXEL_NEAR(frame, 10, 100, kClear);
}

}  // namespace
}  // namespace Nuzo
