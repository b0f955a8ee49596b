#pragma once

#include <cstdint>

#include "board/level/LevelSolver.h"

namespace Game {

// How hard a level is, two ways: the placements a piece-by-piece search tries before it finds
// the filling (the solver's trial effort), and what a person meets at the start: the pieces of
// the tray, real or decoy, that fit the empty board in more than one place.
struct LevelMeasure {
    std::int64_t effort = 0;
    int openPieces = 0;
    double placementsPerPiece = 0;  // mean translations of a real piece onto the empty board

    // With a node budget above 0 the trial stops there; effort then reaches the budget.
    static LevelMeasure Of(const LevelSolver& solver, std::int64_t nodeBudget = 0) {
        LevelMeasure m;
        m.effort = solver.TrialEffort(nodeBudget);
        m.openPieces = OpenPieces(solver);
        int real = 0;
        std::size_t realPlacements = 0;
        for (std::size_t p = 0; p < solver.pieces().size(); ++p) {
            if (solver.pieces()[p].real) {
                ++real;
                realPlacements += solver.PlacementsOf(static_cast<int>(p)).size();
            }
        }
        m.placementsPerPiece = real == 0 ? 0.0 : static_cast<double>(realPlacements) / real;
        return m;
    }

    static int OpenPieces(const LevelSolver& solver) {
        int open = 0;
        for (std::size_t p = 0; p < solver.pieces().size(); ++p) {
            open += solver.PlacementsOf(static_cast<int>(p)).size() > 1 ? 1 : 0;
        }
        return open;
    }
};

}  // namespace Game
