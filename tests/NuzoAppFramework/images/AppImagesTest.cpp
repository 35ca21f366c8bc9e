// The application base's image operations on a real application object and
// the real headless GL surface.
#include <gtest/gtest.h>

#include <future>

#include "NuzoAppFramework/graphics/DDImage.h"
#include "NuzoAppFramework/util/StringCase.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/NuzoAppFramework/app/AppFixture.h"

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

} // namespace
} // namespace ZrTest
