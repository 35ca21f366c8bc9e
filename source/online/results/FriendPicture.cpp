/*
 * Downloads one user's picture and decodes picture bytes to pixels, both behind the same header
 * check. A finished download must pass it before its bytes are kept for commitToCache, and
 * decoding checks the bytes again, whatever their source. PNG and GIF sizes stand at fixed
 * offsets, while a JPEG has to be walked segment by segment.
 */
#include "source/online/results/FriendPicture.h"

#include "ImageLib/ImageLib.h"
#include "source/online/cache/TurboCache.h"

namespace Nuzo {

namespace {

// Callers check the bounds first, and count is at most 4. The cast keeps bytes from 0x80 up from
// being sign-extended: 02 00 reads as 512.
uint32_t BigEndian(const Bytes& b, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

uint32_t LittleEndian16(const Bytes& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// C4, C8 and CC lie in the range of the frame markers but carry no dimensions.
bool IsJpegFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Starts after the two-byte start marker. Every step needs four bytes: FF, the marker and a
// two-byte length.
std::optional<PictureSize> JpegSize(const Bytes& b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        auto marker = static_cast<unsigned char>(b[at + 1]);
        // A marker may be preceded by extra FF fill bytes; they are skipped one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        uint32_t length = BigEndian(b, at + 2, 2);
        if (length < 2) return std::nullopt;
        if (IsJpegFrameMarker(marker)) {
            if (at + 9 > b.size()) return std::nullopt;
            // After the length comes one byte of precision, then the height, and only then the
            // width.
            return PictureSize{static_cast<int>(BigEndian(b, at + 7, 2)), static_cast<int>(BigEndian(b, at + 5, 2))};
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<PictureSize> ProbePictureSize(const Bytes& b) {
    static const Bytes kPng("\x89PNG\r\n\x1a\n", 8);
    if (b.size() >= 24 && b.compare(0, 8, kPng) == 0 && b.compare(12, 4, "IHDR") == 0) {
        uint32_t width = BigEndian(b, 16, 4), height = BigEndian(b, 20, 4);
        // A larger value would not fit an int and could turn negative, passing for a small side.
        if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
        return PictureSize{static_cast<int>(width), static_cast<int>(height)};
    }
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        return PictureSize{static_cast<int>(LittleEndian16(b, 6)), static_cast<int>(LittleEndian16(b, 8))};
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        return JpegSize(b);
    }
    return std::nullopt;
}

bool PictureWithinLimits(const Bytes& bytes) {
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) return false;
    std::optional<PictureSize> size = ProbePictureSize(bytes);
    return size && size->width > 0 && size->height > 0 && size->width <= kMaxPictureSide &&
           size->height <= kMaxPictureSide;
}

std::unique_ptr<ImageLib::Image> DecodeFriendPicture(const Bytes& bytes) {
    if (!PictureWithinLimits(bytes)) return nullptr;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    ImageLib::Image* image = nullptr;
    // The check has matched one of three signatures, so the first byte is there and tells them
    // apart.
    if (bytes[0] == '\x89') {
        image = ImageLib::DecodePNG(data, bytes.size());
    } else if (bytes[0] == 'G') {
        image = ImageLib::DecodeGIF(data, bytes.size());
    } else {
        image = ImageLib::DecodeJPEG(data, bytes.size());
    }
    std::unique_ptr<ImageLib::Image> decoded(image);
    // The decoder reads the real dimensions: they must be the probed ones.
    if (decoded && (decoded->mWidth > kMaxPictureSide || decoded->mHeight > kMaxPictureSide)) decoded.reset();
    return decoded;
}

FetchPicture::FetchPicture(NetworkOperationListener* listener, const GameServerContext& context)
    : NetworkOperation(NETOP_FETCH_PICTURE, NETOP_FORMAT_CUSTOM, listener, context) {}

// The request returned is already started; null means no address or no connection.
std::unique_ptr<FetchPicture> FetchPicture::fetchPictureForUser(const User& user, NetworkOperationListener* listener,
                                                                const GameServerContext& context) {
    if (!user.mPicSquare) return nullptr;
    auto request = std::make_unique<FetchPicture>(listener, context);
    request->mUserId = user.mUID;
    if (!request->startConnectionToURL(*user.mPicSquare)) return nullptr;
    return request;
}

void FetchPicture::connectionFinished() {
    if (failUnlessStatusOK()) return;
    if (!PictureWithinLimits(mConnectionData)) {
        NetworkError error = errorWithCode(0, "not a picture within the size limits");
        finishWithResult(NETOP_RESULT_FAILED, &error);
        return;
    }
    // Set before finishing, as the listener may commit the picture during that call.
    mImageData = mConnectionData;
    finishWithResult(NETOP_RESULT_SUCCESS, nullptr);
}

void FetchPicture::commitToCache(TurboCache& cache) {
    if (mImageData) cache.updateImageData(*mImageData, mUserId);
}

} // namespace Nuzo
