#pragma once
// The fifteen numbers that shape the classic, action and endless games. The
// application sets them once at start-up; only the classic board reads them.

namespace Nuzo {

struct ClassicTuning {
    int classicTargetBase = 500;
    double classicTargetStep = 150.0;
    double classicMultiplierBase = 1.0;
    double classicMultiplierStep = 0.5;
    int endlessTargetBase = 500;
    double endlessTargetStep = 150.0;
    double endlessMultiplier = 10.0;
    int actionTStart = 300;
    double actionUStart = 50.0;
    double actionUStep = 10.0;
    double actionMultiplierBase = 20.0;
    double actionMultiplierStep = 10.0;
    double moveGraceBase = 0.2;
    double moveGraceFactor = 0.002;
    double moveGraceCap = 1.0;
};

} // namespace Nuzo
