#include "NuzoAppFramework/app/StartGuard.h"

#include "NuzoAppFramework/app/NuzoAppBase.h"

#include <new>
#include <system_error>

namespace Nuzo {

std::string ExceptionReason(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            return kOutOfMemory;
        } catch (const std::system_error& refused) {
            return std::string("the system would not make a thread or lock (") + refused.what() + ")";
        } catch (const std::exception& other) {
            return other.what();
        } catch (...) {
            return "an unknown exception";
        }
    } catch (...) {
        // The words themselves found no memory; these fit in the string.
        return kOutOfMemory;
    }
}

bool RunStartStep(const std::function<void()>& work, std::string& failure) {
    try {
        work();
    } catch (...) {
        if (gNuzoAppBase != nullptr && gNuzoAppBase->mLoadingHandled) throw;
        const std::string reason = ExceptionReason(std::current_exception());
        // Without an application (its construction threw) there is nobody
        // to keep the reason but the caller.
        if (gNuzoAppBase != nullptr) gNuzoAppBase->FailStart(reason);
        else failure = reason;
    }
    if (gNuzoAppBase != nullptr && gNuzoAppBase->StartFailed()) failure = gNuzoAppBase->StartFailure();
    return failure.empty();
}

} // namespace Nuzo
