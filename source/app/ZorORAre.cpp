#include "source/app/ZorORAre.h"

#include "NuzoAppFramework/app/WorkerThread.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/util/StringFormat.h"

#include <cstring>

namespace Nuzo {

ZorORAre::ZorORAre() {
    mProductName = "ZorORAre";
    mWorkerThread = new WorkerThread();
}

ZorORAre::~ZorORAre() {
    delete mWorkerThread;
    mWorkerThread = nullptr;
}

void ZorORAre::HandleOpenURLRequest(const char* url) {
    // Launch URLs are outside input; nothing in the game opens them yet.
    QokLogger::Log(__LINE__, __FUNCTION__,
                   StrFormat("ignored launch URL of %zu characters", url ? std::strlen(url) : size_t{0}));
}

void ZorORAre::Shutdown() {
    WaitForLoadingThread();
    if (mWorkerThread) mWorkerThread->WaitForTask();
    NuzoAppBase::Shutdown();
}

} // namespace Nuzo
