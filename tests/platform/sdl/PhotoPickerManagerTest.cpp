// The idle photo picker bridge: photos turned upright, centred crops of the
// request's shape, JPEG files of the requested sizes, and the alert bridge.
#include "NuzoAppFramework/shell/PhotoPickerManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "ImageLib/ImageLib.h"
#include "NuzoAppFramework/shell/MyAlertDialog.h"
#include "NuzoAppFramework/shell/PhotoPickerBridge.h"
#include "tests/support/TempDir.h"

using namespace Nuzo;

namespace {
// 3 wide, 2 high; pixel values 1 to 6 row by row:  1 2 3 / 4 5 6.
PickedPhoto SmallPhoto(int orientation) {
    // Each pixel has a value of its own, so any pixel in the wrong place shows up in the
    // comparison.
    PickedPhoto photo;
    photo.pixels.width = 3;
    photo.pixels.height = 2;
    photo.pixels.rgba = {1, 2, 3, 4, 5, 6};
    photo.orientation = orientation;
    return photo;
}

PickedPhoto SolidPhoto(int width, int height, std::uint32_t rgba) {
    PickedPhoto photo;
    photo.pixels.width = width;
    photo.pixels.height = height;
    // The cast comes before the multiplication, so the product is worked out as size_t and not as
    // int.
    photo.pixels.rgba.assign(static_cast<size_t>(width) * height, rgba);
    return photo;
}
} // namespace

TEST(PhotoUpright, EachOrientationIsDrawnAsShown) {
    struct Row {
        const char* name;
        int orientation;
        int width;
        std::vector<std::uint32_t> pixels;
    };
    // Left is a quarter turn against the clock: the right column 3 6 becomes the top row. Right
    // turns the other way, so 4 1 is on top. Each mirrored row is its plain partner with every
    // line reversed, as 3 6 becomes 6 3. Quarter turns swap the sides, so 3 x 2 becomes 2 x 3.
    const Row rows[] = {
        {"up", PHOTO_UP, 3, {1, 2, 3, 4, 5, 6}},
        {"down", PHOTO_DOWN, 3, {6, 5, 4, 3, 2, 1}},
        {"left", PHOTO_LEFT, 2, {3, 6, 2, 5, 1, 4}},
        {"right", PHOTO_RIGHT, 2, {4, 1, 5, 2, 6, 3}},
        {"up mirrored", PHOTO_UP_MIRRORED, 3, {3, 2, 1, 6, 5, 4}},
        {"down mirrored", PHOTO_DOWN_MIRRORED, 3, {4, 5, 6, 1, 2, 3}},
        {"left mirrored", PHOTO_LEFT_MIRRORED, 2, {6, 3, 5, 2, 4, 1}},
        {"right mirrored", PHOTO_RIGHT_MIRRORED, 2, {1, 4, 2, 5, 3, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<PhotoPixels> upright = UprightPhoto(SmallPhoto(row.orientation));
        ASSERT_TRUE(upright);
        // The flat pixel list cannot tell 2 x 3 from 3 x 2, so the width is checked as well.
        EXPECT_EQ(upright->width, row.width);
        EXPECT_EQ(upright->rgba, row.pixels);
    }
}

TEST(PhotoUpright, AnUnknownOrientationGivesNoPhoto) {
    // One value above the known orientations and one below; both give an empty optional instead of
    // a guess.
    EXPECT_FALSE(UprightPhoto(SmallPhoto(8)));
    EXPECT_FALSE(UprightPhoto(SmallPhoto(-1)));
}

TEST(PhotoCrop, TheCentredCropHasTheRequestsShape) {
    struct Row {
        const char* name;
        int imageWidth, imageHeight, requestWidth, requestHeight;
        CropRect expected;
    };
    // Centring halves what is left over: (640 - 200) / 2 = 220 and (480 - 100) / 2 = 190. An image
    // too narrow scales the height down with the width, 120 * 100 / 200 = 60, then (400 - 60) / 2
    // = 170. Where the image is too short, the crop is cut to it and the request's shape is lost:
    // 200 x 50 for a 200 x 100 request.
    const Row rows[] = {
        {"wide request, big image", 640, 480, 200, 100, {220, 190, 200, 100}},
        {"tall request, big image", 640, 480, 100, 200, {270, 140, 100, 200}},
        {"square request, small image: cut by the image", 50, 80, 100, 100, {0, 0, 50, 80}},
        {"wide request, narrow image", 120, 400, 200, 100, {0, 170, 120, 60}},
        {"crop kept inside a short image", 300, 50, 200, 100, {50, 0, 200, 50}},
        {"empty request", 300, 50, 0, 100, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CropRect crop = PhotoCropRect(row.imageWidth, row.imageHeight, row.requestWidth, row.requestHeight);
        EXPECT_EQ(crop.x, row.expected.x);
        EXPECT_EQ(crop.y, row.expected.y);
        EXPECT_EQ(crop.width, row.expected.width);
        EXPECT_EQ(crop.height, row.expected.height);
    }
}

TEST(PhotoPicker, APickedPhotoBecomesOneJpegPerRequestAtItsSize) {
    ZrTest::TempDir dir;
    PhotoPickerManager* manager = PhotoPickerManager::GetManager();
    manager->AddRequest({dir / "large", 64, 48});
    manager->AddRequest({dir / "icon", 16, 16});
    manager->SetPicking(true);
    // A call without a photo leaves the picking flag set, so the real photo below can still end
    // the picking.
    NuzoAppBridge_DidFinishPickingImage(nullptr, nullptr);
    EXPECT_TRUE(manager->IsPicking());
    PickedPhoto photo = SolidPhoto(100, 60, 0xFF0000FFu); // opaque red
    // The files are written before this call returns, which is why they can be read straight away.
    NuzoAppBridge_DidFinishPickingImage(&photo, nullptr);
    EXPECT_FALSE(manager->IsPicking());
    struct Expected {
        const char* name;
        int width, height;
    };
    // Requests name their path without an extension; the writer adds ".jpg". Both sizes must come
    // out exactly, although neither has the photo's 100 x 60 shape.
    for (Expected expected : {Expected{"large.jpg", 64, 48}, Expected{"icon.jpg", 16, 16}}) {
        SCOPED_TRACE(expected.name);
        std::unique_ptr<ImageLib::Image> image(ImageLib::GetJPEGImage(dir / expected.name));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mWidth, expected.width);
        EXPECT_EQ(image->mHeight, expected.height);
    }
    // No partly written file may be left beside the finished one.
    EXPECT_FALSE(dir.Exists("large.jpg.part"));
}

TEST(PhotoPicker, APhotoThatCannotBeDrawnWritesNothingAndAnUnwritablePathFailsQuietly) {
    ZrTest::TempDir dir;
    PhotoPickerManager* manager = PhotoPickerManager::GetManager();
    // The manager is shared by the tests of one process and keeps its requests, so the count is
    // taken relative to what is already there.
    const size_t before = manager->Requests().size();
    manager->AddRequest({dir / "turned", 8, 8});
    // The folder does not exist, so this file cannot be created, and the only sign is that no file
    // appears.
    manager->AddRequest({dir / "missing/folder/file", 8, 8});
    PickedPhoto unknown = SolidPhoto(10, 10, 0xFFFFFFFFu);
    unknown.orientation = 9;
    // Orientation 9 gives no upright photo, so no request gets a file.
    manager->SelectionDone(unknown);
    EXPECT_FALSE(dir.Exists("turned.jpg"));
    PickedPhoto upright = SolidPhoto(10, 10, 0xFFFFFFFFu);
    // The requests outlive the failed selection: the same ones are served now without being added
    // again, and they are still counted afterwards.
    manager->SelectionDone(upright);
    EXPECT_TRUE(dir.Exists("turned.jpg"));
    EXPECT_EQ(manager->Requests().size(), before + 2);
}

TEST(PhotoPicker, CancellingClearsThePickingFlag) {
    PhotoPickerManager* manager = PhotoPickerManager::GetManager();
    manager->SetPicking(true);
    // Goes through the bridge function, so this also covers its way to the shared manager.
    NuzoAppBridge_ImagePickerControllerDidCancel();
    EXPECT_FALSE(manager->IsPicking());
}

namespace {
struct RecordingAlertListener : CAlertListener {
    void AlertButtonClicked(int& buttonIndex, void* alertView) override {
        pressed = buttonIndex;
        view = alertView;
    }
    // -1 is no button index, so a press that never arrives cannot pass for button 0.
    int pressed = -1;
    void* view = nullptr;
};
} // namespace

TEST(AlertDialog, AButtonPressReachesTheListenerWithItsIndexAndAlert) {
    // Declared before the dialog, so it is destroyed after it and the pointer given to Init stays
    // valid.
    RecordingAlertListener listener;
    std::unique_ptr<MyAlertDialog> dialog = MyAlertDialog::Init(&listener);
    ASSERT_TRUE(dialog);
    // Only the address matters here: the listener has to get back the same pointer.
    int alertView = 0;
    dialog->AlertViewClickedButtonAtIndex(&alertView, 2);
    EXPECT_EQ(listener.pressed, 2);
    EXPECT_EQ(listener.view, &alertView);
    // Without a listener a dialog is still made, and a press on it has to pass without a crash.
    MyAlertDialog::Init(nullptr)->AlertViewClickedButtonAtIndex(&alertView, 1);
}
