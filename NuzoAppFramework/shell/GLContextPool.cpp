#include "NuzoAppFramework/shell/GLContextPool.h"

namespace Nuzo {

GLContextPool::GLContextPool(GLContextBackend& backend) : mBackend(backend) {}

GLContextPool::~GLContextPool() {
    std::lock_guard lock(mMutex);
    ReleaseAllLocked();
}

void* GLContextPool::Create() {
    std::lock_guard lock(mMutex);
    if (mFreeContexts.empty())
        return mBackend.CreateSharedContext();
    void* context = mFreeContexts.front();
    mFreeContexts.pop_front();
    return context;
}

void GLContextPool::Destroy(void* context) {
    if (context == nullptr || context == MainContext())
        return;
    std::lock_guard lock(mMutex);
    if (mBackend.CurrentContext() == context)
        mBackend.MakeCurrent(nullptr);
    mFreeContexts.push_back(context);
    if (mFreeContexts.size() >= kReleaseAllAt)
        ReleaseAllLocked();
}

void* GLContextPool::MainContext() {
    std::lock_guard lock(mMutex);
    if (mMainContext == nullptr)
        mMainContext = mBackend.MainContext();
    return mMainContext;
}

void GLContextPool::MakeCurrent(void* context) { mBackend.MakeCurrent(context); }

std::size_t GLContextPool::FreeCount() const {
    std::lock_guard lock(mMutex);
    return mFreeContexts.size();
}

void GLContextPool::ReleaseAllLocked() {
    for (void* context : mFreeContexts)
        mBackend.ReleaseContext(context);
    mFreeContexts.clear();
}

} // namespace Nuzo
