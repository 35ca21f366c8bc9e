#pragma once
// Board services that load backdrops on a real worker thread, each load slow
// enough that the board can be deleted, or a game loaded into it, while one
// is under way. The loads give no image, so nothing is ever installed.

#include "tests/source/board/BoardTestSupport.h"

#include "NuzoAppFramework/app/WorkerThread.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace ZrTest {

class BackdropServices : public RecordingBoardServices {
public:
    using RecordingBoardServices::RecordingBoardServices;
    Nuzo::WorkerThread* GetWorkerThread() override { return &mWorker; }
    std::string BackdropName(int index) const override { return "landscape" + std::to_string(index + 1); }
    Nuzo::SharedImageRef GetSharedImage(const std::string& path) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mLoads.push_back(path.substr(path.rfind('/') + 1));
        return {};
    }
    void SetBackgroundImages(const Nuzo::SharedImageRef&, const Nuzo::SharedImageRef&) override { ++mInstalls; }

    Nuzo::WorkerThread mWorker;
    std::vector<std::string> mLoads; // written by the worker, read after waiting
    int mInstalls = 0;
};

} // namespace ZrTest
