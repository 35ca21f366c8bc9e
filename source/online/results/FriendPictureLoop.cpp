#include "source/online/results/FriendPictureLoop.h"

namespace Nuzo {

FriendPictureLoop::~FriendPictureLoop() { Cancel(); }

void FriendPictureLoop::Run() {
    if (mRequest || !mSteps.next) return;
    mRequest = mSteps.next(this);
    if (!mRequest && mSteps.ended) mSteps.ended();
}

// The request's own end cancels its transfer; its listener is not called.
void FriendPictureLoop::Cancel() { mRequest.reset(); }

void FriendPictureLoop::networkOperationResult(NetworkOperation* operation, NetworkOperationResult result,
                                               const NetworkError*) {
    if (operation != mRequest.get()) return;
    // Kept until the handling ends: the request is still reporting.
    std::unique_ptr<NetworkOperation> finished = std::move(mRequest);
    if (result == NETOP_RESULT_CANCELED) return;
    if (mSteps.arrived) mSteps.arrived(*finished, result);
    Run();
}

} // namespace Nuzo
