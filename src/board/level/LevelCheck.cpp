/*
 * Measures a level and collects its breaches of the limits as lines of text. The overload for text
 * reads the level first and hands it to the other one, which looks at the pieces, then the board,
 * and finally asks LevelSolver about placements and fillings. A breach does not end the check, so
 * one report can list several.
 */
#include "board/level/LevelCheck.h"

#include <set>

#include <fmt/format.h>

#include "board/level/CellPattern.h"
#include "board/level/LevelFile.h"
#include "board/level/LevelSolver.h"

namespace Game {

LevelReport LevelCheck::Check(const std::string& name, std::string_view text,
                              const LevelLimits& limits) {
    LevelReadResult read = LevelFile::Read(name, text);
    if (!read.ok()) {
        // When reading fails, the report holds just the name and the reader's errors; its other
        // fields keep their defaults.
        LevelReport report;
        report.name = name;
        report.problems = std::move(read.errors);
        return report;
    }
    return Check(*read.level, limits);
}

LevelReport LevelCheck::Check(const Level& level, const LevelLimits& limits) {
    LevelReport report;
    report.name = level.name;
    report.realPieces = level.RealCount();
    report.decoys = level.DecoyCount();
    report.cells = static_cast<int>(level.boardCells.size());
    report.rows = CellPattern::RowSpan(level.boardCells);
    report.cols = CellPattern::ColSpan(level.boardCells);
    auto problem = [&](const std::string& text) {
        report.problems.push_back(level.name + ": " + text);
    };

    if (report.realPieces == 0) {
        problem("no real piece");
    }
    // Real pieces and decoys count together against this limit.
    if (static_cast<int>(level.pieces.size()) > limits.maxPieces) {
        problem(fmt::format("{} pieces; at most {}", level.pieces.size(), limits.maxPieces));
    }
    std::set<int> ids;
    for (const LevelPiece& piece : level.pieces) {
        if (piece.id < limits.minPieceId || piece.id > limits.maxPieceId) {
            problem(fmt::format("piece id {} is outside {}..{}", piece.id, limits.minPieceId,
                                limits.maxPieceId));
        }
        // insert reports false for an id already in the set, so an id used three times gives two
        // lines.
        if (!ids.insert(piece.id).second) {
            problem(fmt::format("piece id {} is used twice", piece.id));
        }
        const int size = static_cast<int>(piece.cells.size());
        if (size < limits.minPieceCells || size > limits.maxPieceCells) {
            problem(fmt::format("piece {} has {} cells; pieces have {} to {}", piece.id, size,
                                limits.minPieceCells, limits.maxPieceCells));
        }
        // IsConnected is false for no cells; without the first test an empty piece would also be
        // called unconnected.
        if (!piece.cells.empty() && !CellPattern::IsConnected(piece.cells)) {
            problem(fmt::format("piece {} is not connected", piece.id));
        }
        const int rows = CellPattern::RowSpan(piece.cells);
        if (rows > limits.maxPieceRows) {
            problem(fmt::format("piece {} spans {} rows; the tray takes {}", piece.id, rows,
                                limits.maxPieceRows));
        }
    }
    if (!level.boardCells.empty() && !CellPattern::IsConnected(level.boardCells)) {
        problem("the board is not connected");
    }
    if (report.rows > limits.maxBoardRows || report.cols > limits.maxBoardCols) {
        problem(fmt::format("the board spans {} rows and {} columns; at most {} and {}",
                            report.rows, report.cols, limits.maxBoardRows, limits.maxBoardCols));
    }

    const LevelSolver solver(level);
    int realPieces = 0;
    std::size_t realPlacements = 0;
    for (std::size_t p = 0; p < level.pieces.size(); ++p) {
        const LevelPiece& piece = level.pieces[p];
        if (piece.real) {
            ++realPieces;
            // PlacementsOf is asked by position in level.pieces, not by piece id.
            realPlacements += solver.PlacementsOf(static_cast<int>(p)).size();
            continue;
        }
        if (solver.PlacementsOf(static_cast<int>(p)).empty()) {
            problem(fmt::format("decoy {} fits nowhere on the board", piece.id));
        }
        for (const LevelPiece& other : level.pieces) {
            // Shapes are compared under translation only, flags included. A decoy that matches
            // could take the real piece's place, and the first match is enough to report it.
            if (other.real && CellPattern::SameShape(piece.cells, other.cells)) {
                problem(fmt::format("decoy {} has the shape of real piece {}", piece.id, other.id));
                break;
            }
        }
    }
    // Decoys are left out of the mean: real pieces with 4, 5 and 6 placements give 5.0. Without
    // real pieces the division by 0 is avoided.
    report.placementsPerPiece =
        realPieces == 0 ? 0.0 : static_cast<double>(realPlacements) / realPieces;

    if (report.realPieces > 0) {
        // Two fillings already prove that the level is not unique, so the search need not count
        // further.
        const SolveResult result = solver.Solve(2, limits.maxSolverNodes);
        report.fillings = result.fillings;
        report.nodes = result.nodes;
        report.effort = solver.TrialEffort(limits.maxSolverNodes);
        if (!result.solutions.empty()) {
            // With two fillings, the first of the returned solutions is kept, so a solution in the
            // report does not mean that the level passed.
            report.solution = result.solutions.front();
        }
        // A second filling settles the matter even if the budget ran out. With one filling and the
        // budget spent, a second may still exist, so the level is reported as undecided instead of
        // passing.
        if (result.budgetExceeded && result.fillings < 2) {
            problem(fmt::format(
                "the solver gave up after {} placements; whether the filling is unique is not "
                "known",
                result.nodes));
        } else if (result.fillings != 1) {
            problem(fmt::format("{} fillings; a level has exactly one",
                                result.fillings >= 2 ? "2 or more" : "no"));
        }
    }
    return report;
}

}  // namespace Game
