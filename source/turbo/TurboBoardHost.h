#pragma once
// The one-minute board's answer to what the shared board base asks of the
// application: the calls both boards make go to the one-minute services; the
// classic board's own questions (tuning, best levels, tips, music) have
// neutral answers here; what the shared drawing asks (backdrops, images)
// goes to the application's board services when the services name them.

#include "source/board/BoardServices.h"
#include "source/turbo/TurboServices.h"

namespace Nuzo {

class TurboBoardHost : public BoardServices {
public:
    explicit TurboBoardHost(TurboServices& services) : mServices(services) {}

    int GameMode() const override { return 9; }
    void PlaySample(int soundId) override { mServices.PlaySample(soundId); }
    void PlaySample(int soundId, int pan) override { mServices.PlaySample(soundId, pan); }
    void DoStrechyText(const std::wstring& text, int extra, const Color& color, Font* font) override {
        mServices.DoStrechyText(text, extra, color, font);
    }
    bool WantsHint(int bit) const override { return mServices.WantsHint(bit); }
    void GotoInterfaceState(int state) override { mServices.GotoInterfaceState(state); }
    void DoGameOver(bool completed) override { mServices.DoGameOver(completed); }

    // This mode keeps no levels, high-score places or game counts of the
    // classic record.
    const ClassicTuning& Tuning() const override { return mTuning; }
    void AddGameLeftBeforeFirstMove() override {}
    int BestLevel(int) const override { return 0; }
    void SetBestLevel(int, int) override {}
    void SetLastHighScorePos(int) override {}
    // It shows no tips, reads no settings and starts no music of its own.
    void DisableHint(int) override {}
    void PresentTipAlert(int, const std::wstring&, int, const std::wstring&) override {}
    int GetInteger(const std::string&) const override { return 0; }
    void PlayMusic(int, int) override {}

    SharedImageRef GetBackgroundImage() override { return Drawing() ? Drawing()->GetBackgroundImage() : SharedImageRef(); }
    bool HasBackgroundImages() override { return Drawing() && Drawing()->HasBackgroundImages(); }
    void SetBackgroundImages(const SharedImageRef& landscape, const SharedImageRef& portrait) override {
        if (Drawing())
            Drawing()->SetBackgroundImages(landscape, portrait);
    }
    WorkerThread* GetWorkerThread() override { return Drawing() ? Drawing()->GetWorkerThread() : nullptr; }
    std::string BackdropName(int index) const override { return Drawing() ? Drawing()->BackdropName(index) : std::string(); }
    SharedImageRef GetSharedImage(const std::string& path) override {
        return Drawing() ? Drawing()->GetSharedImage(path) : SharedImageRef();
    }

private:
    BoardServices* Drawing() const { return mServices.DrawingHost(); }

    TurboServices& mServices;
    ClassicTuning mTuning;
};

} // namespace Nuzo
