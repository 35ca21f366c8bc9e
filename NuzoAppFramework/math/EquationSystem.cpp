/*
 * Solves N linear equations in N unknowns, held row by row in one array with the right-hand side
 * as last column. AddEquation fills the rows in call order, then Solve reduces the same array to
 * an upper triangle and works out the unknowns from the bottom up. The reduction overwrites the
 * coefficients, so all equations have to be added before Solve.
 */
#include "NuzoAppFramework/math/EquationSystem.h"

#include <cmath>
#include <utility>

namespace Nuzo {

EquationSystem::EquationSystem(int variableCount) {
    const int n = variableCount > 0 ? variableCount : 0;
    mRowWidth = n + 1;
    // Storage grows with the square of the unknowns: 400 unknowns take 400 * 401 floats.
    mMatrix.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(mRowWidth), 0.0f);
    mSolution.assign(static_cast<std::size_t>(n), 0.0f);
}

void EquationSystem::AddEquation(std::initializer_list<Term> terms, float rightHandSide) {
    const int n = VariableCount();
    if (mNextRow >= n)
        return;
    for (const Term& term : terms) {
        // Coefficients are assigned, not summed, so a column named twice in one equation keeps the
        // last value.
        if (term.mColumn >= 0 && term.mColumn < n)
            At(mNextRow, term.mColumn) = term.mCoefficient;
    }
    At(mNextRow, n) = rightHandSide;
    ++mNextRow;
}

void EquationSystem::SwapRows(int a, int b) {
    if (a == b)
        return;
    // The row width includes the right-hand side, which has to move with its equation.
    for (int column = 0; column < mRowWidth; ++column)
        std::swap(At(a, column), At(b, column));
}

// The row from `column` down whose entry in that column is largest in
// magnitude; the first one on ties.
int EquationSystem::PivotRow(int column) {
    const int n = VariableCount();
    int best = column;
    for (int row = column + 1; row < n; ++row) {
        if (std::fabs(At(row, column)) > std::fabs(At(best, column)))
            best = row;
    }
    return best;
}

void EquationSystem::EliminateBelow(int pivotRow) {
    const int n = VariableCount();
    const float pivot = At(pivotRow, pivotRow);
    // After the pivot search a zero here means the column is zero in all lower rows too, so there
    // is nothing to eliminate.
    if (pivot == 0.0f)
        return;
    for (int row = pivotRow + 1; row < n; ++row) {
        // A pivot of 2 above an entry of 6 gives factor 3, and 6 - 3 * 2 clears the entry.
        const float factor = At(row, pivotRow) / pivot;
        if (factor == 0.0f)
            continue;
        // Right to left, so the entry that gave the factor changes last.
        for (int column = n; column >= pivotRow; --column)
            At(row, column) -= factor * At(pivotRow, column);
    }
}

bool EquationSystem::Solve() {
    const int n = VariableCount();
    for (int column = 0; column < n; ++column) {
        SwapRows(column, PivotRow(column));
        EliminateBelow(column);
    }
    bool regular = true;
    // Row k needs the unknowns to its right, which going upwards has already computed.
    for (int row = n - 1; row >= 0; --row) {
        float known = 0.0f;
        for (int k = row + 1; k < n; ++k)
            known += At(row, k) * mSolution[static_cast<std::size_t>(k)];
        const float pivot = At(row, row);
        // The unknown is set to 0 and the loop goes on, so the rows above still get values.
        if (pivot == 0.0f) {
            regular = false;
            mSolution[static_cast<std::size_t>(row)] = 0.0f;
            continue;
        }
        mSolution[static_cast<std::size_t>(row)] = (At(row, n) - known) / pivot;
    }
    return regular;
}

} // namespace Nuzo
