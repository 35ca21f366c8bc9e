#include "NuzoAppFramework/images/ImageDecodePool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/ImageLib/DecodedPixels.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/support/FreshRunLimits.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace Nuzo {
namespace {

using ZrTest::Word;

// Real files decoded on the pool's threads; the pictures are told apart by
// their widths.
class ImageDecodePoolTest : public ::testing::Test {
protected:
    ImageFileRequest WriteGrey(const std::string& name, int width) {
        mDir.WriteFile(name, ZrTest::RgbaPngBytes(width, 1, std::vector<uint8_t>(std::size_t(width) * 4, 90)));
        return {mDir / name};
    }
    // Files of widths 1 to count, queued in that order.
    std::vector<ImageFileRequest> QueueGreys(ImageDecodePool& pool, int count) {
        std::vector<ImageFileRequest> files;
        for (int width = 1; width <= count; ++width)
            files.push_back(WriteGrey("file" + std::to_string(width) + ".png", width));
        pool.Queue(files);
        return files;
    }
    // The first pixel of a taken file; 0 when it came back without pixels.
    static uint32_t FirstWord(const ImageDecodePool::Taken& taken) {
        return taken.pixels ? static_cast<const uint32_t*>(taken.pixels->Data())[0] : 0u;
    }
    // Waits until the pool holds this many images.
    static bool WaitForWaiting(const ImageDecodePool& pool, int count) {
        return ZrTest::WaitUntil([&] { return pool.ImagesWaiting() == count; });
    }

    ZrTest::TempDir mDir;
};

TEST_F(ImageDecodePoolTest, HandsOverEachQueuedFileDecodedInTheAskedFormat) {
    ImageDecodePool pool(3, 3);
    const ImageFileRequest first = WriteGrey("first.png", 1);
    ImageFileRequest second = WriteGrey("second.png", 2);
    second.format = PIXEL_FORMAT_RGBA4444;
    const ImageFileRequest third = WriteGrey("third.png", 3);
    pool.Queue({first, second, third});

    for (const ImageFileRequest& file : {first, second, third}) {
        SCOPED_TRACE(file.path);
        const ImageDecodePool::Taken taken = pool.Take(file);
        EXPECT_TRUE(taken.queued);
        ASSERT_TRUE(taken.pixels);
        const std::optional<ImageFilePixels> direct =
            ReadImageFilePixels(file.path, file.format, file.alphaComposeColor);
        ASSERT_TRUE(direct);
        EXPECT_EQ(taken.pixels->width, direct->width);
        EXPECT_EQ(taken.pixels->format, direct->format);
        const std::size_t bytes = std::size_t(direct->width) * (direct->format == PIXEL_FORMAT_RGBA8888 ? 4 : 2);
        EXPECT_EQ(std::memcmp(taken.pixels->Data(), direct->Data(), bytes), 0);
    }
    EXPECT_EQ(pool.ImagesWaiting(), 0);
}

// The compose colour travels with each file: the same alpha image queued in
// two colours is decoded on two threads at once, and each take gets its own.
TEST_F(ImageDecodePoolTest, EachFileKeepsItsOwnComposeColour) {
    mDir.WriteFile("glow_.png", ZrTest::RgbaPngBytes(256, 256, std::vector<uint8_t>(256 * 256 * 4, 255)));
    const ImageFileRequest red{mDir / "glow", PIXEL_FORMAT_UNSPECIFIED, Word(255, 0, 0, 0)};
    const ImageFileRequest blue{mDir / "glow", PIXEL_FORMAT_UNSPECIFIED, Word(0, 0, 255, 0)};
    for (int round = 0; round < 20; ++round) {
        ImageDecodePool pool(2, 2);
        pool.Queue({red, blue});
        EXPECT_EQ(FirstWord(pool.Take(red)), Word(255, 0, 0, 255)) << "round " << round;
        EXPECT_EQ(FirstWord(pool.Take(blue)), Word(0, 0, 255, 255)) << "round " << round;
    }
}

TEST_F(ImageDecodePoolTest, FilesNotQueuedOrPassedAreTheCallersOwn) {
    ImageDecodePool pool(1, 4);
    const std::vector<ImageFileRequest> files = QueueGreys(pool, 3);
    const ImageFileRequest &first = files[0], &second = files[1], &third = files[2];

    EXPECT_FALSE(pool.Take(WriteGrey("other.png", 4)).queued);
    ImageFileRequest otherColour = second;
    otherColour.alphaComposeColor = 0x123456;
    EXPECT_FALSE(pool.Take(otherColour).queued) << "another compose colour is another file";

    // The loads skipped the first file: taking the second drops it.
    EXPECT_TRUE(pool.Take(second).queued);
    EXPECT_FALSE(pool.Take(first).queued);
    EXPECT_TRUE(pool.Take(third).queued);
    EXPECT_TRUE(WaitForWaiting(pool, 0));
}

TEST_F(ImageDecodePoolTest, NoMoreThanMaxWaitingImagesAreDecodedAhead) {
    ImageDecodePool pool(2, 2);
    const std::vector<ImageFileRequest> files = QueueGreys(pool, 5);
    ASSERT_TRUE(WaitForWaiting(pool, 2));
    // A while for a decoder that would go on past the limit; a busy machine
    // can only shorten what this looks at.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(pool.ImagesWaiting(), 2) << "the decoders wait for takes";

    for (const ImageFileRequest& file : files) {
        const ImageDecodePool::Taken taken = pool.Take(file);
        ASSERT_TRUE(taken.pixels);
        EXPECT_EQ(taken.pixels->width, static_cast<int>(&file - files.data()) + 1);
        EXPECT_LE(pool.ImagesWaiting(), 2);
    }
}

// With every place taken by a decoded file that the loads then skip, a take
// further on must neither wait for a decoder forever nor come back empty.
TEST_F(ImageDecodePoolTest, TakingPastDecodedFilesFreesTheirPlaces) {
    ImageDecodePool pool(1, 1);
    const std::vector<ImageFileRequest> files = QueueGreys(pool, 3);
    ASSERT_TRUE(WaitForWaiting(pool, 1));
    const ImageDecodePool::Taken taken = pool.Take(files[2]);
    ASSERT_TRUE(taken.pixels);
    EXPECT_EQ(taken.pixels->width, 3);
    EXPECT_TRUE(WaitForWaiting(pool, 0)) << "the skipped file's place is given back";
}

TEST_F(ImageDecodePoolTest, AFileThatCannotBeReadComesBackWithoutPixels) {
    ImageDecodePool pool(1, 1);
    const ImageFileRequest missing{mDir / "missing.png"};
    pool.Queue({missing});
    const ImageDecodePool::Taken taken = pool.Take(missing);
    EXPECT_TRUE(taken.queued) << "read once, by the decoder";
    EXPECT_FALSE(taken.pixels);
}

TEST_F(ImageDecodePoolTest, TheListIsMadeOnADecoderAndTakesWaitForIt) {
    ImageDecodePool pool(1, 1);
    const ImageFileRequest file = WriteGrey("listed.png", 2);
    std::thread::id listedOn;
    pool.QueueListedBy([&] {
        listedOn = std::this_thread::get_id();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::vector<ImageFileRequest>{file};
    });
    const ImageDecodePool::Taken taken = pool.Take(file);
    EXPECT_TRUE(taken.queued);
    ASSERT_TRUE(taken.pixels);
    EXPECT_EQ(taken.pixels->width, 2);
    EXPECT_NE(listedOn, std::this_thread::get_id());
}

TEST_F(ImageDecodePoolTest, AfterFinishEveryFileIsTheCallersOwn) {
    ImageDecodePool pool(2, 2);
    const ImageFileRequest first = QueueGreys(pool, 1)[0];
    ASSERT_TRUE(WaitForWaiting(pool, 1));
    pool.Finish();
    EXPECT_TRUE(WaitForWaiting(pool, 0)) << "what was decoded is dropped";
    EXPECT_FALSE(pool.Take(first).queued);
    const ImageFileRequest later = WriteGrey("later.png", 2);
    pool.Queue({later});
    EXPECT_FALSE(pool.Take(later).queued);
}

constexpr const char* kNoMemoryRunPath = "ZR_NO_MEMORY_DECODE";

// A decoder that finds no memory for a file's pixels does not end the
// program: the thread that takes the file meets the shortage, as when it
// decodes the file itself. In a fresh run of this test, the limit set once
// the decoder has started, 8 MiB (half the pixels) above what is mapped.
TEST(ImageDecodePoolMemory, ADecoderShortOfMemoryHandsTheShortageToTheTaker) {
    if (const char* path = std::getenv(kNoMemoryRunPath)) {
        std::atomic<bool> limited{false};
        ImageDecodePool pool(1, 1);
        // The list is made on the decoder, which then decodes the file.
        pool.QueueListedBy([&] {
            ZrTest::WaitUntil([&] { return limited.load(); });
            return std::vector<ImageFileRequest>{{path}};
        });
        if (!ZrTest::LimitAddressSpaceToMappedPlus(rlim_t{8} << 20)) _exit(126);
        limited.store(true);
        try {
            pool.Take({path});
        } catch (const std::bad_alloc&) {
            _exit(0);
        }
        _exit(1);
    }
    if (ZrTest::kSanitizerEndsOnNoMemory) GTEST_SKIP() << "a sanitizer's allocator ends the process when memory runs out";
    ZrTest::TempDir dir;
    dir.WriteFile("large.png", ZrTest::OneBitGreyPngBytes(2048, 2048));
    const int status = ZrTest::RunThisTestAgainWith(kNoMemoryRunPath, dir / "large.png", dir / "said.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST_F(ImageDecodePoolTest, CoreCountIsAtLeastOne) { EXPECT_GE(ImageDecodePool::CoreCount(), 1); }

} // namespace
} // namespace Nuzo
