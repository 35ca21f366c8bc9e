/*
 * Turns a picked photo upright once, then cuts, scales and writes it as a JPEG for each stored
 * request. SelectionDone drives the path: UprightPhoto reorders the pixels, PhotoCropRect picks
 * the area, CropAndScale samples it and WriteJpeg saves it. The steps work on 32-bit pixels in
 * rows from the top, and only the last reduces them to three bytes. The manager holds the
 * requests, the picking flag and the listener, with no lock of its own.
 */
#include "NuzoAppFramework/shell/PhotoPickerManager.h"

#include "Common/Diagnostics.h"
#include "Common/RegularFile.h"

#include <cstdio>
#include <filesystem>
#include <jpeglib.h>

#include <algorithm>

namespace Nuzo {

namespace {
// Where the shown pixel (u, v) comes from in the stored pixels, for each
// orientation; width and height are the stored size.
struct SourcePoint {
    int x, y;
};

// Maps backwards, from shown to stored, so that each shown pixel is filled exactly once. For
// PHOTO_LEFT with a stored size of 4 by 3, the shown size is 3 by 4: shown (0, 0) comes from
// stored (3, 0), and shown (2, 3) from stored (0, 2).
std::optional<SourcePoint> SourceOf(int orientation, int u, int v, int width, int height) {
    switch (orientation) {
    case PHOTO_UP: return SourcePoint{u, v};
    case PHOTO_DOWN: return SourcePoint{width - 1 - u, height - 1 - v};
    case PHOTO_LEFT: return SourcePoint{width - 1 - v, u};
    case PHOTO_RIGHT: return SourcePoint{v, height - 1 - u};
    case PHOTO_UP_MIRRORED: return SourcePoint{width - 1 - u, v};
    case PHOTO_DOWN_MIRRORED: return SourcePoint{u, height - 1 - v};
    case PHOTO_LEFT_MIRRORED: return SourcePoint{width - 1 - v, height - 1 - u};
    case PHOTO_RIGHT_MIRRORED: return SourcePoint{v, u};
    default: return std::nullopt;
    }
}

// Must name the same orientations for which SourceOf swaps u and v, since UprightPhoto sizes its
// result by this answer.
bool TurnsAQuarter(int orientation) {
    return orientation == PHOTO_LEFT || orientation == PHOTO_RIGHT || orientation == PHOTO_LEFT_MIRRORED ||
           orientation == PHOTO_RIGHT_MIRRORED;
}

// The crop drawn at the request's size (nearest pixel).
PhotoPixels CropAndScale(const PhotoPixels& image, const CropRect& crop, int width, int height) {
    PhotoPixels out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing keeps the fraction until the end: a crop 150 wide drawn
            // 200 wide maps x = 199 to 149, the crop's last column. As x stays below width, sx
            // stays inside the crop.
            int sx = crop.x + x * crop.width / width;
            int sy = crop.y + y * crop.height / height;
            out.rgba[static_cast<size_t>(y) * width + x] = image.rgba[static_cast<size_t>(sy) * image.width + sx];
        }
    return out;
}

// Quality 1.0: the best the encoder has. Written beside the target, then
// renamed over it, so a failed write leaves no half file.
bool WriteJpeg(const std::string& path, const PhotoPixels& image) {
    const std::string partial = path + ".part";
    // Never through a link or into a pipe left at the partial file's name.
    FILE* file = NuzoCommon::OpenPrivateFileForWriting(partial, false);
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs its error handler in place before the compressor is created.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(image.width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* pixels = image.rgba.data() + static_cast<size_t>(info.next_scanline) * image.width;
        for (int x = 0; x < image.width; ++x) {
            // Red is in the low byte: 0xFF336699 gives 0x99, 0x66, 0x33. The top byte is dropped,
            // as JPEG has no alpha.
            row[x * 3] = static_cast<JSAMPLE>(pixels[x] & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((pixels[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<JSAMPLE>((pixels[x] >> 16) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes buffered data, so a full disk may show only here; the rename waits for this
    // result.
    bool ok = std::fclose(file) == 0;
    std::error_code error;
    if (ok) std::filesystem::rename(partial, path, error);
    if (!ok || error) std::filesystem::remove(partial, error);
    return ok && !error;
}
} // namespace

std::optional<PhotoPixels> UprightPhoto(const PickedPhoto& photo) {
    const PhotoPixels& stored = photo.pixels;
    // Probing one point tells whether the orientation is known, which lets the loop below
    // dereference SourceOf without a test.
    if (!SourceOf(photo.orientation, 0, 0, stored.width, stored.height)) return std::nullopt;
    PhotoPixels upright;
    const bool quarter = TurnsAQuarter(photo.orientation);
    upright.width = quarter ? stored.height : stored.width;
    upright.height = quarter ? stored.width : stored.height;
    upright.rgba.resize(stored.rgba.size());
    for (int v = 0; v < upright.height; ++v)
        for (int u = 0; u < upright.width; ++u) {
            SourcePoint from = *SourceOf(photo.orientation, u, v, stored.width, stored.height);
            upright.rgba[static_cast<size_t>(v) * upright.width + u] =
                stored.rgba[static_cast<size_t>(from.y) * stored.width + from.x];
        }
    return upright;
}

// The crop is at most the request's size on its longer side, so a large photo is cut rather than
// shrunk: 200 by 100 from 1000 by 1000 gives 200 by 100 at (400, 450). From 150 by 150 the width
// is limited to 150, the height becomes 75 and the crop sits at (0, 37). A size of zero or less
// gives an empty rectangle.
CropRect PhotoCropRect(int imageWidth, int imageHeight, int requestWidth, int requestHeight) {
    CropRect crop;
    if (requestWidth <= 0 || requestHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) return crop;
    const float ratio = static_cast<float>(requestWidth) / static_cast<float>(requestHeight);
    float width, height;
    if (requestWidth > requestHeight) {
        width = static_cast<float>(std::min(requestWidth, imageWidth));
        height = width / ratio;
    } else {
        height = static_cast<float>(std::min(requestHeight, imageHeight));
        width = height * ratio;
    }
    // Truncation could give 0 for a very narrow ratio, and the derived side could exceed the
    // image; the clamp rules out both.
    crop.width = std::clamp(static_cast<int>(width), 1, imageWidth);
    crop.height = std::clamp(static_cast<int>(height), 1, imageHeight);
    crop.x = (imageWidth - crop.width) / 2;
    crop.y = (imageHeight - crop.height) / 2;
    return crop;
}

PhotoPickerManager* PhotoPickerManager::GetManager() {
    // Built on the first call and shared by every caller; the returned pointer is not theirs to
    // delete.
    static PhotoPickerManager manager;
    return &manager;
}

void PhotoPickerManager::SelectionCancelled() {
    mPicking = false;
    if (mListener) mListener->ImagePickerCancelled();
}

void PhotoPickerManager::SelectionDone(const PickedPhoto& photo) {
    std::optional<PhotoPixels> upright = UprightPhoto(photo);
    const bool usable = upright && upright->width > 0 && upright->height > 0 &&
                        upright->rgba.size() == static_cast<size_t>(upright->width) * upright->height;
    for (const PhotoRequest& request : mRequests) {
        mPicking = false;
        const std::string path = request.path + ".jpg";
        NuzoCommon::PrintDiagnostic("Saving to %s\n", path.c_str());
        // Zero or negative sizes must not reach CropAndScale, which divides by them.
        if (!usable || request.width <= 0 || request.height <= 0) continue;
        CropRect crop = PhotoCropRect(upright->width, upright->height, request.width, request.height);
        if (!WriteJpeg(path, CropAndScale(*upright, crop, request.width, request.height)))
            NuzoCommon::PrintDiagnostic("Could not write %s\n", path.c_str());
    }
    // The listener is told once, after the last request, even when files were skipped or could not
    // be written.
    if (mListener) mListener->ImagePickerDone();
}

} // namespace Nuzo
