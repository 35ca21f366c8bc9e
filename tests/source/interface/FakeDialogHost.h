#pragma once
// The application's side of modal dialogs, for tests: its own 320 x 480
// widget manager, counts of the modal hooks, and safe deletion at the end of
// each update step, as the application's step does. Dialogs report to the
// recording listener, which logs "<dialog> <button>" for every release.

#include <functional>
#include <string>
#include <vector>

#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/WidgetManager.h"
#include "source/interface/DialogHost.h"
#include "source/interface/InterfaceWidget.h"

namespace ZrTest {

class FakeDialogHost final : public Nuzo::DialogHost {
public:
    FakeDialogHost() { mManager.Resize(mWidth, mHeight); }
    ~FakeDialogHost() {
        DismissOpenDialogsAtOnce();
        mManager.RemoveAllWidgets();
        DeleteQueued();
    }
    FakeDialogHost(const FakeDialogHost&) = delete;
    FakeDialogHost& operator=(const FakeDialogHost&) = delete;

    void InterfaceTransactionUp(Nuzo::InterfaceWidget*) override {}
    void InterfaceTransactionDown(Nuzo::InterfaceWidget*) override {}
    Nuzo::WidgetManager* GetWidgetManager() override { return &mManager; }
    bool OrientationIsLandscape(Nuzo::UI_ORIENTATION orientation) override {
        return orientation == Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT ||
               orientation == Nuzo::UI_ORIENTATION_LANDSCAPE_RIGHT;
    }
    int GetScreenWidth() override { return mWidth; }
    int GetScreenHeight() override { return mHeight; }
    void ModalOpen() override { ++mModalOpens; }
    void ModalClose() override { ++mModalCloses; }
    void SafeDeleteWidget(Nuzo::Widget* widget) override { mDeleteQueue.push_back(widget); }

    // Update steps of the whole tree, each followed by the deletion pass.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            mManager.UpdateFrame();
            DeleteQueued();
        }
    }

    void DeleteQueued() {
        for (Nuzo::Widget* widget : mDeleteQueue)
            delete widget;
        mDeleteQueue.clear();
    }

    int mWidth = 320;
    int mHeight = 480;
    Nuzo::WidgetManager mManager{nullptr};
    int mModalOpens = 0;
    int mModalCloses = 0;
    std::vector<Nuzo::Widget*> mDeleteQueue;
};

class RecordingDialogListener : public Nuzo::DialogListener {
public:
    void DialogButtonPress(int dialogId, int buttonId) override {
        mPresses.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
    }
    void DialogButtonDepress(int dialogId, int buttonId) override {
        mReleases.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
        if (mOnRelease)
            mOnRelease();
    }
    std::vector<std::string> mPresses;
    std::vector<std::string> mReleases;
    std::function<void()> mOnRelease;
};

}  // namespace ZrTest
