#include "NuzoAppFramework/images/SharedImageMap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "NuzoAppFramework/graphics/DDImage.h"

namespace Nuzo {
namespace {

// The map over a loader that makes texture-less images and records what it
// was asked; the real file loader is tested with GL in ImageFileLoaderTest.
class SharedImageMapTest : public ::testing::Test {
protected:
    SharedImageRef Get(const std::string& name, const std::string& variant = "", bool* isNew = nullptr,
                       PixelFormat format = PIXEL_FORMAT_UNSPECIFIED) {
        return mMap.Get(name, format, variant, isNew, [this](const std::string& fileName, PixelFormat asked) {
            std::lock_guard<std::mutex> guard(mLoadsLock);
            mLoads.push_back({fileName, asked});
            return fileName.find("missing") == std::string::npos ? new DDImage() : nullptr;
        });
    }
    std::size_t LoadCount() {
        std::lock_guard<std::mutex> guard(mLoadsLock);
        return mLoads.size();
    }

    std::atomic<bool> mCleanRequest{false};
    SharedImageMap mMap{mCleanRequest};
    std::mutex mLoadsLock;
    std::vector<std::pair<std::string, PixelFormat>> mLoads;
};

TEST_F(SharedImageMapTest, KeysIgnoreCaseAndVariantsAreSeparate) {
    bool isNew = false;
    SharedImageRef first = Get("images/Gem.png", "", &isNew);
    EXPECT_TRUE(isNew);
    SharedImageRef second = Get("IMAGES/GEM.PNG", "", &isNew, PIXEL_FORMAT_RGBA4444);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(first.mSharedImage, second.mSharedImage);
    EXPECT_EQ(first.mSharedImage->RefCount(), 2);

    SharedImageRef small = Get("images/gem.png", "small", &isNew);
    EXPECT_TRUE(isNew);
    SharedImageRef smallAgain = Get("images/gem.png", "SMALL", &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_NE(small.mSharedImage, first.mSharedImage);
    EXPECT_EQ(small.mSharedImage, smallAgain.mSharedImage);
    EXPECT_EQ(mMap.Size(), 2u);

    // Loaded once per record, with the name and format of the first request.
    ASSERT_EQ(LoadCount(), 2u);
    EXPECT_EQ(mLoads[0].first, "images/Gem.png");
    EXPECT_EQ(mLoads[0].second, PIXEL_FORMAT_UNSPECIFIED);
    EXPECT_EQ(static_cast<Image*>(first)->mName, "IMAGES/GEM.PNG");
}

TEST_F(SharedImageMapTest, AMissingFileGivesANullImageThatStaysShared) {
    bool isNew = false;
    SharedImageRef handle = Get("missing.png", "", &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<Image*>(handle), nullptr);
    SharedImageRef again = Get("missing.png");
    EXPECT_EQ(again.mSharedImage, handle.mSharedImage);
    EXPECT_EQ(LoadCount(), 1u);
}

TEST_F(SharedImageMapTest, BangNamesGetAnEmptyImageWithoutLoading) {
    SharedImageRef handle = Get("!backdrop");
    ASSERT_NE(static_cast<DDImage*>(handle), nullptr);
    EXPECT_EQ(static_cast<Image*>(handle)->GetWidth(), 0);
    EXPECT_EQ(LoadCount(), 0u);
}

TEST_F(SharedImageMapTest, SetTakesTheImageOnlyForANewKey) {
    auto* image = new DDImage();
    bool isNew = false;
    SharedImageRef handle = mMap.Set("snap", "", image, &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(static_cast<DDImage*>(handle), image);

    DDImage kept; // the caller keeps an image the map did not take
    SharedImageRef again = mMap.Set("SNAP", "", &kept, &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(static_cast<DDImage*>(again), image);
    EXPECT_EQ(static_cast<DDImage*>(Get("snap")), image);
    EXPECT_EQ(LoadCount(), 0u);
}

TEST_F(SharedImageMapTest, CleanUpRemovesOnlyUncountedRecords) {
    SharedImageRef kept = Get("kept");
    Get("dropped"); // the handle goes at once
    EXPECT_TRUE(mCleanRequest);
    // Until the clean-up, a new request finds the record still loaded.
    EXPECT_EQ(Get("dropped").mSharedImage->RefCount(), 1);
    EXPECT_EQ(LoadCount(), 2u);

    mMap.Clean();
    EXPECT_FALSE(mCleanRequest);
    EXPECT_EQ(mMap.Size(), 1u);
    EXPECT_EQ(kept.mSharedImage->RefCount(), 1);

    bool isNew = false;
    Get("dropped", "", &isNew);
    EXPECT_TRUE(isNew) << "loaded again after the clean-up";
}

TEST_F(SharedImageMapTest, CleanUpWaitsForTheRequest) {
    SharedImageRef handle = Get("gem");
    SharedImage* record = handle.mSharedImage;
    record->mRefCount = 0; // as if released without raising the request
    mMap.Clean();
    EXPECT_EQ(mMap.Size(), 1u);
    record->mRefCount = 1;
}

TEST_F(SharedImageMapTest, SubImagesAreNotDeleted) {
    DDImage parent;
    auto* cut = new Image(&parent, 0, 0, 1, 1);
    mMap.Set("cut", "", cut, nullptr);
    mCleanRequest = true;
    mMap.Clean();
    EXPECT_EQ(mMap.Size(), 0u);
    delete cut; // still ours: the map must not have deleted it
}

TEST_F(SharedImageMapTest, DestroyAllRemovesCountedRecordsToo) {
    SharedImageRef handle = Get("gem");
    handle.mSharedImage = nullptr; // the record is about to go
    mMap.DestroyAll();
    EXPECT_EQ(mMap.Size(), 0u);
}

// A second thread asking for a key while the first is still loading it
// waits for that load, and both get the same image.
TEST_F(SharedImageMapTest, ASecondAskerWaitsForTheFirstLoad) {
    std::promise<void> loadStarted;
    std::promise<void> finishLoad;
    std::shared_future<void> finish = finishLoad.get_future().share();
    auto slowLoad = [&](const std::string&, PixelFormat) -> Image* {
        loadStarted.set_value();
        finish.wait();
        return new DDImage();
    };
    auto fastLoad = [](const std::string&, PixelFormat) -> Image* {
        ADD_FAILURE() << "the second asker must not load";
        return nullptr;
    };
    auto first = std::async(std::launch::async, [&] {
        return mMap.Get("gem", PIXEL_FORMAT_UNSPECIFIED, "", nullptr, slowLoad);
    });
    loadStarted.get_future().wait();
    bool secondIsNew = true;
    auto second = std::async(std::launch::async, [&] {
        return mMap.Get("GEM", PIXEL_FORMAT_UNSPECIFIED, "", &secondIsNew, fastLoad);
    });
    // Give the second asker time to reach the record while the load runs;
    // on a busy machine it may come after the load, which passes as well.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finishLoad.set_value();
    const SharedImageRef firstHandle = first.get();
    const SharedImageRef secondHandle = second.get();
    ASSERT_NE(static_cast<DDImage*>(firstHandle), nullptr);
    EXPECT_EQ(static_cast<DDImage*>(secondHandle), static_cast<DDImage*>(firstHandle));
    EXPECT_FALSE(secondIsNew);
}

TEST_F(SharedImageMapTest, ManyThreadsAskingAndCleaningAlwaysGetAnImage) {
    const int kThreads = 8;
    const int kKeys = 20;
    std::vector<std::thread> threads;
    std::atomic<int> nullImages{0};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                const int key = (round + t) % kKeys;
                SharedImageRef handle = Get("gem" + std::to_string(key));
                if (static_cast<DDImage*>(handle) == nullptr)
                    ++nullImages;
                if (t == 0 && round % 10 == 0)
                    mMap.Clean(); // the main thread's update step
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(nullImages, 0);
    mMap.Clean();
    EXPECT_EQ(mMap.Size(), 0u);
}

} // namespace
} // namespace Nuzo
