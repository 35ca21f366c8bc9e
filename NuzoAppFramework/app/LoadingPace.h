#pragma once
// How far the game sees its loading thread come. Left alone (the window
// shell) it sees each resource as soon as the loader has it. Paced (the
// headless shell, on its virtual clock) the resources the game sees done
// grow by an equal share each update step, every step waiting until the
// loader has got past its share, and the end of loading shows only once the
// game has seen every resource the loader did: the loading screen, and the
// step at which the main menu comes, are the same in every run however fast
// or busy the machine. Only the count of resources done (what the game
// itself shows) matters, not how the loader gets them.

#include <atomic>

namespace Nuzo {

class LoadingPace {
public:
    // Loading spread over this many update steps; 0 sees it in real time.
    void SetSteps(int steps) { mSteps = steps; }
    bool Paced() const { return mSteps > 0; }

    // The start of an update step while the loader works (main thread):
    // under a pace, waits until the loader is past the step's share of the
    // total or has ended. done, total and finished are the loader's counters.
    void BeginStep(const std::atomic<int>& done, const std::atomic<int>& total, const std::atomic<bool>& finished);

    // The resources the game sees done of the loader's done.
    int SeenDone(int done) const { return Paced() && done > mAllowed ? mAllowed : done; }
    // Whether the game sees the loader's end (finished: the loader has ended
    // with done resources).
    bool SeesEnd(bool finished, int done) const { return finished && (!Paced() || mAllowed >= done); }

private:
    int mSteps = 0;
    int mStepsRun = 0;
    int mAllowed = 0;
};

} // namespace Nuzo
