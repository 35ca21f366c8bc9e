// Layered text on the real headless surface (Mesa, OpenGL ES 1.1): outline
// glyphs under fill glyphs across the whole string, the same pixels from the
// binary form of the font, and the layer colour transform.
#include "NuzoAppFramework/fonts/FontRenderPool.h"
#include "NuzoAppFramework/graphics/GlCalls.h"
#include "NuzoAppFramework/fonts/ImageFont.h"
#include "tests/NuzoAppFramework/fonts/FontTestSupport.h"
#include "tests/NuzoAppFramework/graphics/HeadlessRendererFixture.h"

namespace Nuzo {
namespace {

constexpr Rgba kNothing{0, 0, 0, 0};
// White text on the white sheet shows each layer's multiplier unchanged: blue for the outline, red
// for the fill.
constexpr Rgba kOutline{0, 0, 255, 255};
constexpr Rgba kFill{255, 0, 0, 255};

class ImageFontPixelTest : public HeadlessRendererFixture {
protected:
    void SetUp() override {
        HeadlessRendererFixture::SetUp();
        // A failed ASSERT leaves just the base SetUp, so it has to be checked here before images
        // are made without a working context.
        if (HasFatalFailure())
            return;
        const std::vector<uint32_t> pixels = TwoLayerSheetPixels();
        mImages = std::make_unique<ScopedFontImages>();
        mImages->Add("sheet.png",
                     std::make_shared<Image>(PIXEL_FORMAT_RGBA8888, kSheetWidth, kSheetHeight, pixels.data()));
    }

    void TearDown() override {
        mImages.reset(); // the textures go while their GL context is alive
        HeadlessRendererFixture::TearDown();
    }

    std::unique_ptr<ImageFont> LoadFont(const std::string& name, const std::string& descriptor) {
        mDir.WriteFile(name, descriptor);
        auto font = std::make_unique<ImageFont>(kNoApp, mDir / name);
        // EXPECT, because ASSERT needs a function returning void. A font that failed to load is
        // still returned to the caller.
        EXPECT_TRUE(font->mFontData->mLoaded);
        return font;
    }

    // "AV" in white with its baseline at (10, 30).
    CapturedFrame DrawAV(ImageFont& font) {
        return RenderFrame([&](Graphics& g) {
            g.SetColor(Color::White);
            g.SetFont(&font);
            g.DrawString(L"AV", 10, 30);
        });
    }

    ZrTest::TempDir mDir;
    std::unique_ptr<ScopedFontImages> mImages;
};

TEST_F(ImageFontPixelTest, EveryOutlineGlyphLiesUnderEveryFillGlyph) {
    auto font = LoadFont("font.txt", kTwoLayerDescriptor);
    const CapturedFrame frame = DrawAV(*font);
    // A's outline at x 10-17, V's outline at 16-23 (kerned), both y 20-29.
    // Fills one pixel in: A's at x 11-16, V's at 17-22, y 21-28.
    for (int y = 21; y <= 28; ++y) {
        // Column 16 decides the order: it holds A's last fill column and V's first outline column.
        // Drawing character by character would leave it blue.
        for (int x = 11; x <= 22; ++x)
            EXPECT_PIXEL_NEAR(frame, x, y, kFill);
    }
    EXPECT_PIXEL_NEAR(frame, 16, 24, kFill) << "V's outline was drawn before A's fill";
    // Outline pixels that the fills, one pixel further in, do not cover.
    for (auto [x, y] : {std::pair{10, 20}, {10, 29}, {16, 20}, {17, 29}, {23, 20}, {23, 29}, {10, 24}, {23, 24}})
        EXPECT_PIXEL_NEAR(frame, x, y, kOutline);
    for (auto [x, y] : {std::pair{9, 24}, {24, 24}, {15, 19}, {15, 30}})
        EXPECT_PIXEL_NEAR(frame, x, y, kNothing);
}

TEST_F(ImageFontPixelTest, DrawReportsGlyphRectanglesAndTheMeasuredWidth) {
    auto font = LoadFont("font.txt", kTwoLayerDescriptor);
    std::vector<TRect<int>> rects;
    int width = -1;
    RenderFrame([&](Graphics& g) { font->DrawStringEx(&g, 10, 30, L"AV", Color::White, nullptr, &rects, &width); });
    // Listed by character, outline then fill, although the drawing goes layer by layer. The top is
    // 30 - 10 = 20, V starts at 10 + 8 + 1 - 3 = 16, and the fills add their offset of (1, 1).
    EXPECT_EQ(rects, (std::vector<TRect<int>>{{10, 20, 8, 10}, {11, 21, 6, 8}, {16, 20, 8, 10}, {17, 21, 6, 8}}));
    EXPECT_EQ(width, font->StringWidth(L"AV"));

    // The same variables are passed again with their old contents, so an empty string has to clear
    // both.
    RenderFrame([&](Graphics& g) { font->DrawStringEx(&g, 10, 30, L"", Color::White, nullptr, &rects, &width); });
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(width, 0);
}

TEST_F(ImageFontPixelTest, BinaryFormOfTheFontDrawsIdenticalPixels) {
    auto font = LoadFont("font.txt", kTwoLayerDescriptor);
    // The binary font names its sheet by file name, which the same ScopedFontImages answers, so
    // both fonts draw from one image.
    auto binary = std::make_unique<ImageFont>(kNoApp, WriteBytes(mDir, "font.dat", WriteBinaryFont(*font->mFontData)));
    ASSERT_TRUE(binary->mFontData->mLoaded);
    const CapturedFrame fromText = DrawAV(*font);
    const CapturedFrame fromBinary = DrawAV(*binary);
    // The outlines cover x 10 to 23 without a gap: 14 columns of 10 rows.
    EXPECT_EQ(CountPixelsOtherThan(fromText, kNothing), 14 * 10 - 0) << "the drawn area of the two glyphs";
    EXPECT_TRUE(fromText.rgba == fromBinary.rgba);
}

TEST_F(ImageFontPixelTest, LayerColourMultipliesAndAddsToTheTextColour) {
    auto font = LoadFont("tint.txt", R"(CreateLayer Main;
LayerSetImage Main "sheet.png";
LayerSetImageMap Main ("A") ((0, 0, 8, 10));
LayerSetCharWidths Main ("A") (8);
LayerSetAscent Main 10;
LayerSetColorMult Main 0xFF808080;
LayerSetColorAdd Main (0.04, 0, 0, 0);
)");
    const Color contextColor(1, 2, 3, 255);
    // Starts as true, so the false expected below has to come from the context after drawing.
    bool colorizeAfter = true;
    Color colorAfter;
    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        g.SetColor(contextColor);
        font->DrawStringEx(&g, 10, 30, L"A", Color(255, 128, 0, 255), nullptr, nullptr, nullptr);
        colorizeAfter = g.GetColorizeImages();
        colorAfter = g.GetColor();
    });
    // Red: 255 x 128 / 255 = 128, plus 0.04 x 255, about 10, gives 138. Green: 128 x 128 / 255 is
    // about 64. Blue stays 0.
    EXPECT_PIXEL_NEAR(frame, 14, 25, (Rgba{138, 64, 0, 255}));
    EXPECT_FALSE(colorizeAfter);
    EXPECT_EQ(colorAfter, contextColor);
}

TEST_F(ImageFontPixelTest, DrawModeOfALayerAppliesToItsGlyphsOnly) {
    auto font = LoadFont("font.txt", std::string(kTwoLayerDescriptor) + "LayerSetDrawMode Fill 1;");
    int modeAfter = -1;
    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        g.SetColor(Color::White);
        g.SetFont(font.get());
        g.DrawString(L"A", 10, 30);
        // Read inside the frame, right after the text, to show that the layer's mode does not stay
        // on the context.
        modeAfter = g.GetDrawMode();
    });
    EXPECT_PIXEL_NEAR(frame, 12, 24, (Rgba{255, 0, 255, 255})) << "red added onto blue";
    EXPECT_EQ(modeAfter, DRAW_MODE_NORMAL);
}

TEST_F(ImageFontPixelTest, PoolLimitsOneStringTo4096Glyphs) {
    // The tag leaves the outline layer alone: one glyph a character.
    auto outlineOnly = LoadFont("solo.txt", std::string(kTwoLayerDescriptor) + "LayerExcludeTags Fill (\"solo\");");
    outlineOnly->AddTag("solo");
    int width = -1;
    std::vector<TRect<int>> rects;
    RenderFrame([&](Graphics& g) {
        outlineOnly->DrawStringEx(&g, 0, 30, std::wstring(5000, L'V'), Color::White, nullptr, &rects, &width);
    });
    EXPECT_EQ(rects.size(), static_cast<size_t>(kRenderCommandPoolSize));
    // A V is 8 wide plus spacing 1. The last queued one is spaced too, unlike the end of a short
    // string.
    EXPECT_EQ(width, 4095 * 9 + 9) << "only the queued characters advance, each with its spacing";
}

TEST_F(ImageFontPixelTest, WrittenTextChangesColourAtItsColourCode) {
    // Replaces the blue multiplier with white, so the outline shows the text colour itself.
    auto font = LoadFont("font.txt", std::string(kTwoLayerDescriptor) + "LayerSetColorMult Outline 0xFFFFFFFF;");
    const CapturedFrame frame = RenderFrame([&](Graphics& g) {
        g.SetColor(Color::White);
        g.SetFont(font.get());
        g.WriteString(L"V^00FF00^V", 10, 30, 0, -1, true, 0, -1, -1);
    });
    EXPECT_PIXEL_NEAR(frame, 10, 20, (Rgba{255, 255, 255, 255})) << "first V's outline in white";
    // Each run is drawn as its own string, so the first V advances 8 without spacing. The second
    // covers x 18 to 25, and row 29 lies below its fill.
    EXPECT_PIXEL_NEAR(frame, 25, 29, (Rgba{0, 255, 0, 255})) << "second V's outline, 8 further, in green";
}

} // namespace
} // namespace Nuzo
