// The application base's image operations on a real application object and
// the real headless GL surface.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/graphics/FrameSetup.h"
#include "NuzoAppFramework/graphics/Graphics.h"
#include "NuzoAppFramework/graphics/GraphicsLock.h"
#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "tests/platform/egl/EglPlatformFixture.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/NuzoAppFramework/app/AppFixture.h"
#include "tests/support/WaitFor.h"

namespace ZrTest {
namespace {

using Nuzo::DDImage;
using Nuzo::Image;
using Nuzo::SharedImageRef;

class AppImagesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        mFiles.WriteFile("images/gem.png", RgbaPngBytes(2, 1, {10, 20, 30, 255, 40, 50, 60, 255}));
    }

    std::string Gem() const { return mFiles / "images/gem.png"; }

    TempDir mFiles;
};

TEST_F(AppImagesTest, ARegisteredPathGivesTheSameImageEveryTime) {
    Image atlasCut;
    mApp->RegisterImageForPath(Gem(), &atlasCut);
    EXPECT_EQ(mApp->GetImage(Gem()), &atlasCut);
    EXPECT_EQ(mApp->GetImage(Gem(), PIXEL_FORMAT_RGB565, false), &atlasCut);

    Image replacement;
    mApp->RegisterImageForPath(Gem(), &replacement);
    EXPECT_EQ(mApp->GetImage(Gem()), &replacement);

    // Registered paths match byte by byte: another spelling loads the file.
    std::string otherSpelling = mFiles / "images/./gem.png";
    const std::unique_ptr<Image> loaded(mApp->GetImage(otherSpelling));
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded.get(), &replacement);
    EXPECT_EQ(loaded->GetWidth(), 2);
}

TEST_F(AppImagesTest, SharedImagesLoadOnceAndGoAfterTheUpdateStep) {
    bool isNew = false;
    SharedImageRef first = mApp->GetSharedImage(Gem(), "", &isNew);
    EXPECT_TRUE(isNew);
    DDImage* image = first;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mPixelFormat, PIXEL_FORMAT_RGBA8888);
    EXPECT_EQ(image->mName, Nuzo::StringToUpper(Gem()));

    // Another case and another format find the same record, not a new load.
    std::string upper = Gem();
    upper.replace(upper.size() - 7, 7, "GEM.PNG");
    SharedImageRef second = mApp->GetSharedImage(upper, PIXEL_FORMAT_RGBA4444, "", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(static_cast<DDImage*>(second), image);

    first.Release();
    second.Release();
    EXPECT_TRUE(mApp->mSharedImagesDirty);
    mApp->UpdateFrames();
    EXPECT_FALSE(mApp->mSharedImagesDirty);
    mApp->GetSharedImage(Gem(), "", &isNew);
    EXPECT_TRUE(isNew) << "the record went with the update step";
}

TEST_F(AppImagesTest, AHandleTakenBeforeTheStepKeepsTheRecord) {
    mApp->GetSharedImage(Gem(), "", nullptr); // handle dropped at once
    bool isNew = true;
    SharedImageRef kept = mApp->GetSharedImage(Gem(), "", &isNew);
    EXPECT_FALSE(isNew);
    mApp->UpdateFrames();
    EXPECT_NE(static_cast<DDImage*>(kept), nullptr);
    mApp->GetSharedImage(Gem(), "", &isNew);
    EXPECT_FALSE(isNew);
}

TEST_F(AppImagesTest, SetSharedImageAndMissingFiles) {
    auto* made = new DDImage();
    bool isNew = false;
    SharedImageRef set = mApp->SetSharedImage("!snapshot", "", made, &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<DDImage*>(mApp->GetSharedImage("!SNAPSHOT", "", nullptr)), made);

    SharedImageRef missing = mApp->GetSharedImage(mFiles / "images/none", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<Image*>(missing), nullptr);
}

// Two threads asking for one file at once both get its image.
TEST_F(AppImagesTest, TwoThreadsAskingForOneImageBothGetIt) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        std::promise<void> go;
        std::shared_future<void> start = go.get_future().share();
        auto ask = [&] {
            start.wait();
            return mApp->GetSharedImage(Gem(), std::to_string(round), nullptr);
        };
        auto first = std::async(std::launch::async, ask);
        auto second = std::async(std::launch::async, ask);
        go.set_value();
        const SharedImageRef a = first.get();
        const SharedImageRef b = second.get();
        ASSERT_NE(static_cast<DDImage*>(a), nullptr);
        EXPECT_EQ(static_cast<DDImage*>(a), static_cast<DDImage*>(b));
    }
}

// The decoders handed to the application are where its loads take their
// pixels: a file they decoded loads as it was then, even once it changed on
// disk; a file they were not given is read by the load itself.
TEST_F(AppImagesTest, LoadsTakeThePixelsTheAdoptedDecodersMade) {
    // One decoder works through the files in turn: once it has started on
    // the second, the gem is decoded (a count of one would also take a gem
    // still being read, which a busy machine can leave until it changed).
    mFiles.WriteFile("images/after.png", RgbaPngBytes(1, 1, {0, 0, 0, 255}));
    auto decoders = std::make_unique<Nuzo::ImageDecodePool>(1, 2);
    Nuzo::ImageDecodePool& pool = *decoders;
    pool.Queue({{Gem()}, {mFiles / "images/after.png"}});
    ASSERT_TRUE(ZrTest::WaitUntil([&] { return pool.ImagesWaiting() == 2; }));
    mApp->AdoptImageDecodePool(std::move(decoders));
    mFiles.WriteFile("images/gem.png", RgbaPngBytes(5, 1, std::vector<uint8_t>(20, 200)));
    mFiles.WriteFile("images/other.png", RgbaPngBytes(3, 1, std::vector<uint8_t>(12, 200)));

    const SharedImageRef gem = mApp->GetSharedImage(Gem(), "", nullptr);
    ASSERT_NE(static_cast<Image*>(gem), nullptr);
    EXPECT_EQ(static_cast<Image*>(gem)->GetWidth(), 2) << "decoded before the file changed";
    const SharedImageRef other = mApp->GetSharedImage(mFiles / "images/other.png", "", nullptr);
    ASSERT_NE(static_cast<Image*>(other), nullptr);
    EXPECT_EQ(static_cast<Image*>(other)->GetWidth(), 3);
}

// An image found only as an alpha image takes the colour its request names,
// so two requests in two colours, on two threads at once, each get their own.
TEST_F(AppImagesTest, EachRequestGivesAnAlphaImageAloneItsOwnColour) {
    mFiles.WriteFile("images/glow_.png", RgbaPngBytes(1, 1, {255, 255, 255, 255}));
    const std::string glow = mFiles / "images/glow";
    Nuzo::ResetRenderer();
    Nuzo::InitGraphics();
    // Each thread with a GL context of its own, as the loading thread has.
    auto load = [&](const char* variant, uint32_t colour) {
        Nuzo::ThreadContext* context = Nuzo::NuzoAppBase::CreateThreadContext();
        SharedImageRef image = mApp->GetSharedImage(glow, PIXEL_FORMAT_UNSPECIFIED, variant, colour, nullptr);
        Nuzo::NuzoAppBase::DestroyThreadContext(context);
        return image;
    };
    auto red = std::async(std::launch::async, load, "red", 0x0000FFu);
    auto blue = std::async(std::launch::async, load, "blue", 0xFF0000u);
    const SharedImageRef redImage = red.get();
    const SharedImageRef blueImage = blue.get();
    const SharedImageRef white = mApp->GetSharedImage(glow, PIXEL_FORMAT_UNSPECIFIED, "", nullptr);
    ASSERT_TRUE(static_cast<Image*>(redImage) && static_cast<Image*>(blueImage) && static_cast<Image*>(white));
    {
        Nuzo::CritSectLock lock(Nuzo::GraphicsCritSect);
        Nuzo::BeginFrame();
        Nuzo::Graphics g;
        g.DrawImage(redImage, 0, 0);
        g.DrawImage(blueImage, 1, 0);
        g.DrawImage(white, 2, 0);
        Nuzo::EndFrame();
    }
    const Nuzo::CapturedFrame frame = mPlatform->View().ReadFrame();
    EXPECT_EQ(Nuzo::PixelOf(frame, 0, 0), Nuzo::kRed);
    EXPECT_EQ(Nuzo::PixelOf(frame, 1, 0), Nuzo::kBlue);
    EXPECT_EQ(Nuzo::PixelOf(frame, 2, 0), (Nuzo::Rgba{255, 255, 255, 255}));
    Nuzo::ResetRenderer();
}

} // namespace
} // namespace ZrTest
