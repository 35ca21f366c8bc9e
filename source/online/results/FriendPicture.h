#pragma once
// Friends' pictures come from the social network: outside bytes. Their size
// and their dimensions are checked before anything is decoded, so a picture
// whose header claims a huge image never makes the decoder allocate for it.

#include "source/online/cache/TurboModel.h"
#include "source/online/ops/NetworkOperation.h"

#include <memory>

namespace ImageLib {
class Image;
}

namespace Nuzo {

// A square profile picture is small; anything larger is refused.
inline constexpr size_t kMaxPictureBytes = 256 * 1024;
inline constexpr int kMaxPictureSide = 512;

// Width and height from a PNG, GIF or JPEG header; none for anything else.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> ProbePictureSize(const Bytes& bytes);

// Whether the bytes are a picture within the limits.
bool PictureWithinLimits(const Bytes& bytes);

// The decoded pixels (RGBA, premultiplied), or null for bytes outside the
// limits or that do not decode.
std::unique_ptr<ImageLib::Image> DecodeFriendPicture(const Bytes& bytes);

// The download of one user's picture; succeeds only with a picture within
// the limits, so nothing else ever reaches the cache.
class FetchPicture : public NetworkOperation {
public:
    static std::unique_ptr<FetchPicture> fetchPictureForUser(const User& user, NetworkOperationListener* listener,
                                                             const GameServerContext& context);
    FetchPicture(NetworkOperationListener* listener, const GameServerContext& context);
    const char* className() const override { return "FetchPicture"; }
    int64_t userId() const { return mUserId; }
    void commitToCache(TurboCache& cache) override;

protected:
    void connectionFinished() override;

private:
    int64_t mUserId = 0;
    std::optional<Bytes> mImageData;
};

} // namespace Nuzo
