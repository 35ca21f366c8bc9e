#pragma once
// A small dense linear system, solved once by Gaussian elimination with
// partial pivoting. The spline fitter builds one per coordinate; the matrix
// is N rows of N coefficients followed by the right-hand side.

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Nuzo {

class EquationSystem {
public:
    // One non-zero coefficient of an equation.
    struct Term {
        int mColumn;
        float mCoefficient;
    };

    explicit EquationSystem(int variableCount);

    // Fills the next free row with the given terms (every other coefficient
    // stays 0) and the right-hand side. Rows past the last and columns
    // outside the system are ignored.
    void AddEquation(std::initializer_list<Term> terms, float rightHandSide);

    // Solves into mSolution. False when a pivot was zero (a singular system);
    // the variables of such a pivot are left at 0.
    bool Solve();

    int VariableCount() const { return mRowWidth - 1; }
    float& At(int row, int column) {
        return mMatrix[static_cast<std::size_t>(row) * static_cast<std::size_t>(mRowWidth) +
                       static_cast<std::size_t>(column)];
    }

    std::vector<float> mMatrix;
    std::vector<float> mSolution;
    int mRowWidth = 1;
    int mNextRow = 0;

private:
    void SwapRows(int a, int b);
    int PivotRow(int column);
    void EliminateBelow(int pivotRow);
};

} // namespace Nuzo
