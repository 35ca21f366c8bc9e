#include "platform/egl/PngWriter.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/platform/egl/EglPlatformFixture.h"
#include "tests/support/FileFixtures.h"
#include "tests/support/TempDir.h"

namespace Nuzo {
namespace {

// Reads a PNG back with libpng as 8-bit RGBA, top row first.
CapturedFrame ReadPng(std::string const& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    CapturedFrame frame;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return frame;
    image.format = PNG_FORMAT_RGBA;
    frame.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr)) {
        frame.rgba.clear();
        return frame;
    }
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    return frame;
}

// Every pixel different, alpha included, so a swapped channel, a flipped row
// or a dropped column shows.
CapturedFrame Gradient(int width, int height) {
    CapturedFrame frame{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            frame.rgba.push_back(static_cast<std::uint8_t>(x * 30));
            frame.rgba.push_back(static_cast<std::uint8_t>(y * 40));
            frame.rgba.push_back(static_cast<std::uint8_t>(x + y));
            frame.rgba.push_back(static_cast<std::uint8_t>(255 - x * y));
        }
    }
    return frame;
}

// The names in the folder: a write leaves no temporary file behind.
std::set<std::string> Names(ZrTest::TempDir const& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.insert(entry.path().filename());
    return names;
}

TEST(PngWriterTest, WrittenFileReadsBackAsTheSamePixels) {
    ZrTest::TempDir dir;
    const CapturedFrame frame = Gradient(7, 5);
    std::string error;
    ASSERT_TRUE(PngWriter::Write(dir / "shot.png", frame, error)) << error;
    const CapturedFrame read = ReadPng(dir / "shot.png");
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.rgba, frame.rgba);
    EXPECT_EQ(Names(dir), std::set<std::string>{"shot.png"});
}

TEST(PngWriterTest, TheFileGetsTheModeTheUmaskGives) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        ZrTest::TempDir dir;
        const mode_t previous = umask(mask);
        std::string error;
        const bool written = PngWriter::Write(dir / "shot.png", Gradient(2, 2), error);
        umask(previous);
        ASSERT_TRUE(written) << error;
        struct stat info {};
        ASSERT_EQ(stat((dir / "shot.png").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    }
}

TEST(PngWriterTest, ReplacesAnEarlierScreenshot) {
    ZrTest::TempDir dir;
    std::string error;
    ASSERT_TRUE(PngWriter::Write(dir / "shot.png", Gradient(3, 3), error)) << error;
    ASSERT_TRUE(PngWriter::Write(dir / "shot.png", Gradient(4, 2), error)) << error;
    EXPECT_EQ(ReadPng(dir / "shot.png").rgba, Gradient(4, 2).rgba);
}

struct FailureRow {
    std::string name;
    std::string target; // inside the temporary folder
    CapturedFrame frame;
};

TEST(PngWriterTest, FailuresSayWhyAndLeaveNoFile) {
    const FailureRow rows[] = {
        {"missing folder", "no/such/folder/shot.png", Gradient(2, 2)},
        {"short pixel data", "short.png", CapturedFrame{2, 2, std::vector<std::uint8_t>(15)}},
        {"empty frame", "empty.png", CapturedFrame{}},
        {"negative size", "negative.png", CapturedFrame{-2, -2, std::vector<std::uint8_t>(16)}},
        {"target is a folder", "folder", Gradient(2, 2)},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        ZrTest::TempDir dir;
        std::filesystem::create_directory(dir / "folder");
        std::string error;
        EXPECT_FALSE(PngWriter::Write(dir / row.target, row.frame, error));
        EXPECT_NE(error.find(dir / row.target), std::string::npos) << error;
        EXPECT_EQ(Names(dir), std::set<std::string>{"folder"});
        EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    }
}

TEST(PngWriterTest, AWritePastTheFileSizeLimitFailsAsOnAFullDisk) {
    ZrTest::TempDir dir;
    std::string error;
    bool written = true;
    {
        // The picture's header fits; its pixels do not.
        ZrTest::FileSizeLimit limit(100);
        written = PngWriter::Write(dir / "shot.png", Gradient(64, 64), error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + (dir / "shot.png") + ": File too large (write)");
    EXPECT_EQ(Names(dir), std::set<std::string>{});
}

using ScreenshotTest = EglPlatformFixture;

TEST_F(ScreenshotTest, PresentedFrameSavesAsPng) {
    ZrTest::TempDir dir;
    ClearTo(0, 128, 255, 255);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 470, 320, 10); // the top ten rows of the screen
    ClearTo(255, 255, 0, 255);
    glDisable(GL_SCISSOR_TEST);
    std::string error;
    bool written = false;
    View().SetPresentHook([&](EglHeadlessView& view) {
        written = PngWriter::Write(dir / "frame.png", view.ReadFrame(), error);
    });
    View().SwapBuffers();
    ASSERT_TRUE(written) << error;
    const CapturedFrame read = ReadPng(dir / "frame.png");
    ASSERT_EQ(read.width, 320);
    ASSERT_EQ(read.height, 480);
    EXPECT_EQ(PixelOf(read, 0, 0), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(PixelOf(read, 319, 9), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(PixelOf(read, 0, 10), (Rgba{0, 128, 255, 255}));
    EXPECT_EQ(read.rgba, View().ReadFrame().rgba);
}

} // namespace
} // namespace Nuzo
