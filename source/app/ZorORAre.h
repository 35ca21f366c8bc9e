#pragma once
// The game's application object. For now it is the framework's application
// with the game's name and its hooks; the game's start-up, screens and
// interface states grow here.

#include "NuzoAppFramework/app/NuzoAppBase.h"

namespace Nuzo {

class WorkerThread;

class ZorORAre : public NuzoAppBase {
public:
    ZorORAre();
    ~ZorORAre() override;

    void HandleOpenURLRequest(const char* url) override;
    void Shutdown() override;

    WorkerThread* GetWorkerThread() { return mWorkerThread; }

private:
    WorkerThread* mWorkerThread = nullptr;
};

} // namespace Nuzo
