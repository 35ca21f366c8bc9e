#pragma once
// The animation of an image's cels: which cel shows at a given time. Times
// and delays are in the caller's unit (update ticks). Built by the resource
// manager from the manifest and completed with Compute.

#include <vector>

namespace Nuzo {

class AnimInfo {
public:
    enum AnimType { AnimType_None = 0, AnimType_Once = 1, AnimType_PingPong = 2 };

    AnimInfo() = default;

    // Completes the description for celCount cels: the ping-pong frame map,
    // the delays of the first and last frame (when above 0) and the total
    // duration.
    void Compute(int celCount, int beginDelay, int endDelay);

    // Before Compute: whether what the manifest gave stays within the image
    // it describes: every entry of the frame map names one of the image's
    // cels (0 to imageCels - 1), and there are no more per-frame delays than
    // frames the animation of celCount cels shows.
    bool FitsCels(int celCount, int imageCels) const;

    // The cel showing at a time; valid after Compute.
    int GetCel(int time) const;

    int mAnimType = AnimType_None;
    int mFrameDelay = 1;
    int mNumCels = 1;
    std::vector<int> mPerFrameDelay;
    std::vector<int> mFrameMap;
    int mTotalAnimTime = 0;

private:
    int FrameAt(int time) const;
};

} // namespace Nuzo
