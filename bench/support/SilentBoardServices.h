#pragma once
// A board host that answers every question with "nothing": boards updated
// and drawn on their own, as the benchmarks run them.

#include "source/board/BoardServices.h"
#include "source/board/ClassicTuning.h"

namespace Nuzo {

class SilentBoardServices : public BoardServices {
public:
    int GameMode() const override { return 0; }
    const ClassicTuning& Tuning() const override { return mTuning; }
    void PlaySample(int) override {}
    void PlaySample(int, int) override {}
    void DoStrechyText(const std::wstring&, int, const Color&, Font*) override {}
    bool WantsHint(int) const override { return false; }
    void DisableHint(int) override {}
    void PresentTipAlert(int, const std::wstring&, int, const std::wstring&) override {}
    void GotoInterfaceState(int) override {}
    void AddGameLeftBeforeFirstMove() override {}
    int BestLevel(int) const override { return 0; }
    void SetBestLevel(int, int) override {}
    int GetInteger(const std::string&) const override { return 0; }
    void PlayMusic(int, int) override {}
    void SetLastHighScorePos(int) override {}
    void DoGameOver(bool) override {}

private:
    ClassicTuning mTuning;
};

} // namespace Nuzo
