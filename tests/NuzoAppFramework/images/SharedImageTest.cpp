/*
 * Follows the reference count of a SharedImage through the handles that point to it. Making or
 * copying a SharedImageRef raises the count and releasing one lowers it; when it reaches 0 the
 * record raises the shared clean-up request. A handle may also carry an unshared image, and the
 * conversion tests fix which of the two each pointer type yields.
 */
#include "NuzoAppFramework/images/SharedImage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "NuzoAppFramework/graphics/DDImage.h"

namespace Nuzo {
namespace {

// A record and its image with the clean-up request it raises. The images
// have no texture, so no GL is needed.
class SharedImageTest : public ::testing::Test {
protected:
    // Runs after all members are built, so mShared exists although it is declared after mRecord.
    SharedImageTest() { mRecord.mImage = &mShared; }

    std::atomic<bool> mCleanRequest{false};
    SharedImage mRecord{&mCleanRequest};
    DDImage mShared;
    // A member and not a heap object, so a handle that points to it must not own it.
    DDImage mUnshared;
};

TEST_F(SharedImageTest, CopiesCountAndTheLastReleaseAsksForACleanUp) {
    {
        SharedImageRef first(&mRecord);
        EXPECT_EQ(mRecord.RefCount(), 1);
        {
            SharedImageRef second(first);
            EXPECT_EQ(mRecord.RefCount(), 2);
        }
        EXPECT_EQ(mRecord.RefCount(), 1);
        EXPECT_FALSE(mCleanRequest);
    }
    EXPECT_EQ(mRecord.RefCount(), 0);
    EXPECT_TRUE(mCleanRequest);
}

TEST_F(SharedImageTest, SelfAssignmentKeepsTheRecordCounted) {
    SharedImageRef only(&mRecord);
    SharedImageRef& alias = only;
    // Releasing the old record before counting the new one would take the count through 0 here and
    // raise the request.
    only = alias;
    EXPECT_EQ(mRecord.RefCount(), 1);
    EXPECT_EQ(static_cast<DDImage*>(only), &mShared);
    // The count never reached 0, so no clean-up could remove the record.
    EXPECT_FALSE(mCleanRequest);
}

TEST_F(SharedImageTest, AssignmentMovesTheCountBetweenRecords) {
    // Declared before the handles so that it outlives them: their destructors still lower its
    // count.
    SharedImage other(&mCleanRequest);
    SharedImageRef handle(&mRecord);
    handle = &other;
    EXPECT_EQ(mRecord.RefCount(), 0);
    EXPECT_EQ(other.RefCount(), 1);
    EXPECT_TRUE(mCleanRequest);

    SharedImageRef copy;
    copy = handle;
    EXPECT_EQ(other.RefCount(), 2);
}

TEST_F(SharedImageTest, ConversionsPreferTheUnsharedImage) {
    SharedImageRef unsharedOnly;
    unsharedOnly = static_cast<MemoryImage*>(&mUnshared);
    EXPECT_EQ(static_cast<Image*>(unsharedOnly), &mUnshared);
    EXPECT_EQ(static_cast<MemoryImage*>(unsharedOnly), &mUnshared);
    // The DDImage conversion looks at the shared image alone, so it is null here even though the
    // unshared image is a DDImage.
    EXPECT_EQ(static_cast<DDImage*>(unsharedOnly), nullptr);

    SharedImageRef both(&mRecord);
    // Setting the field directly leaves the shared record in place; assigning a MemoryImage would
    // release it.
    both.mUnsharedImage = &mUnshared;
    EXPECT_EQ(static_cast<Image*>(both), &mUnshared);
    EXPECT_EQ(both.operator->(), &mUnshared);
    EXPECT_EQ(static_cast<DDImage*>(both), &mShared);

    const SharedImageRef empty;
    EXPECT_EQ(static_cast<Image*>(empty), nullptr);
    EXPECT_EQ(static_cast<DDImage*>(empty), nullptr);
}

TEST_F(SharedImageTest, APlainSharedImageIsNoMemoryImage) {
    // A plain Image is neither a MemoryImage nor a DDImage, so those conversions must give null
    // rather than a wrongly typed pointer.
    Image atlasCut;
    mRecord.mImage = &atlasCut;
    SharedImageRef handle(&mRecord);
    EXPECT_EQ(static_cast<Image*>(handle), &atlasCut);
    EXPECT_EQ(static_cast<MemoryImage*>(handle), nullptr);
    EXPECT_EQ(static_cast<DDImage*>(handle), nullptr);
}

TEST_F(SharedImageTest, AssigningAMemoryImageReleasesTheSharedOne) {
    SharedImageRef handle(&mRecord);
    handle = static_cast<MemoryImage*>(&mUnshared);
    EXPECT_EQ(mRecord.RefCount(), 0);
    EXPECT_EQ(handle.mSharedImage, nullptr);
    EXPECT_EQ(static_cast<Image*>(handle), &mUnshared);
}

TEST_F(SharedImageTest, AnOwningHandleDeletesItsUnsharedImage) {
    SharedImageRef handle;
    handle = static_cast<MemoryImage*>(new DDImage());
    // Without this flag the handle only borrows the image, and the one made above would leak.
    handle.mOwnsUnshared = true;
    handle.Release(); // the sanitizer reports a leak if it is not deleted
    EXPECT_EQ(static_cast<Image*>(handle), nullptr);
}

TEST_F(SharedImageTest, CountsStayExactUnderManyThreads) {
    // Holds one count throughout, so the threads can never bring it to 0 and the request must stay
    // down.
    SharedImageRef keep(&mRecord);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            // Each round adds two counts and drops both again; a single lost update in the 160000
            // rounds would leave a total other than 1.
            for (int i = 0; i < 20000; ++i) {
                SharedImageRef copy(keep);
                SharedImageRef another;
                another = copy;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mRecord.RefCount(), 1);
    EXPECT_FALSE(mCleanRequest);
}

} // namespace
} // namespace Nuzo
