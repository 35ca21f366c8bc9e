#pragma once
// Turns a photo picked in the platform's photo picker into JPEG files of
// requested sizes: each request gets the photo drawn upright, the centred
// crop of the request's aspect ratio, scaled to the request's size. This
// platform has no photo picker, so nothing ever picks; the manager and its
// bridge entries are kept complete for a platform that has one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Nuzo {

// The platform's eight photo orientations: how the stored pixels are turned
// for display.
enum PhotoOrientation {
    PHOTO_UP = 0,
    PHOTO_DOWN = 1,            // turned half a turn
    PHOTO_LEFT = 2,            // shown turned a quarter anticlockwise
    PHOTO_RIGHT = 3,           // shown turned a quarter clockwise
    PHOTO_UP_MIRRORED = 4,     // flipped left to right
    PHOTO_DOWN_MIRRORED = 5,   // flipped top to bottom
    PHOTO_LEFT_MIRRORED = 6,
    PHOTO_RIGHT_MIRRORED = 7,
};

struct PhotoPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba; // rows from the top, one pixel a value (R in the low byte)
};

struct PickedPhoto {
    PhotoPixels pixels;
    int orientation = PHOTO_UP;
};

struct PhotoRequest {
    std::string path; // without extension
    int width = 0;
    int height = 0;
};

struct CropRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The photo as it is shown; nothing for an orientation outside the eight.
std::optional<PhotoPixels> UprightPhoto(const PickedPhoto& photo);
// The centred crop of the request's aspect ratio (kept inside the image).
CropRect PhotoCropRect(int imageWidth, int imageHeight, int requestWidth, int requestHeight);

// Told when the picker closes; the application object registers itself.
class PhotoPickerListener {
public:
    virtual void ImagePickerDone() = 0;
    virtual void ImagePickerCancelled() = 0;

protected:
    ~PhotoPickerListener() = default;
};

class PhotoPickerManager {
public:
    static PhotoPickerManager* GetManager();

    // Null: nobody hears the picker close.
    void SetListener(PhotoPickerListener* listener) { mListener = listener; }
    PhotoPickerListener* Listener() const { return mListener; }

    void AddRequest(const PhotoRequest& request) { mRequests.push_back(request); }
    const std::vector<PhotoRequest>& Requests() const { return mRequests; }
    void SetPicking(bool picking) { mPicking = picking; }
    bool IsPicking() const { return mPicking; }

    // The picker was closed without a photo.
    void SelectionCancelled();
    // Writes "<path>.jpg" for each request, then tells the application.
    void SelectionDone(const PickedPhoto& photo);

private:
    PhotoPickerManager() = default;

    std::vector<PhotoRequest> mRequests;
    bool mPicking = false;
    PhotoPickerListener* mListener = nullptr;
};

} // namespace Nuzo
