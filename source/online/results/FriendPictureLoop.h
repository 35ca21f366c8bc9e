#pragma once
// Friends' pictures arrive one at a time beside the scheduler's chain of
// requests, not in it: the online status, and with it the hub's
// "Connecting", never waits for them. The loop asks for the next missing
// picture's request each time one ends, until none is missing; cancelling it
// drops the request under way without a word.

#include "source/online/ops/NetworkOperation.h"

#include <functional>
#include <memory>

namespace Nuzo {

class FriendPictureLoop : public NetworkOperationListener {
public:
    struct Steps {
        // The next missing picture's request, started with the given
        // listener; none when no picture is missing or may be fetched.
        std::function<std::unique_ptr<NetworkOperation>(NetworkOperationListener*)> next;
        // One request's end, success or failure (a cancelled one is not told).
        std::function<void(NetworkOperation&, NetworkOperationResult)> arrived;
        // No picture is missing any more.
        std::function<void()> ended;
    };

    FriendPictureLoop() = default;
    ~FriendPictureLoop() override;
    FriendPictureLoop(const FriendPictureLoop&) = delete;
    FriendPictureLoop& operator=(const FriendPictureLoop&) = delete;

    void SetSteps(Steps steps) { mSteps = std::move(steps); }
    // Starts fetching, unless a picture is on its way already.
    void Run();
    void Cancel();
    bool Running() const { return mRequest != nullptr; }

    void networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                const NetworkError* error) override;

private:
    Steps mSteps;
    std::unique_ptr<NetworkOperation> mRequest;
};

} // namespace Nuzo
