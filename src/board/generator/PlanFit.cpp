/*
 * Derives a plan's piece size limits from its mean piece size and keeps its counts within the
 * settings. ToPicture and Variants set cells and pieces before they call FitPieceSizes, since the
 * limits follow from cells / pieces; pieces must not be 0.
 */
#include "board/generator/PlanFit.h"

#include <algorithm>
#include <cmath>

namespace Game {

void PlanFit::FitPieceSizes(LevelPlan& plan, const GeneratorSettings& s) {
    const double mean = static_cast<double>(plan.cells) / plan.pieces;
    // With 40 cells in 8 pieces the mean is 5, which gives limits of floor(2.75) = 2 and ceil(7.5)
    // = 8 before clamping.
    plan.minPieceCells =
        std::clamp(static_cast<int>(std::floor(mean * 0.55)), s.minPieceCells, s.maxPieceCells);
    plan.maxPieceCells = std::clamp(static_cast<int>(std::ceil(mean * 1.5)), plan.minPieceCells + 1,
                                    s.maxPieceCells);
    if (plan.picture < 0) {
        plan.cells = std::clamp(plan.cells, plan.pieces * plan.minPieceCells,
                                std::min(s.maxCells, plan.pieces * plan.maxPieceCells));
    }
    plan.decoys = std::clamp(plan.decoys, 0, s.maxPieces - plan.pieces);
}

LevelPlan PlanFit::ToPicture(LevelPlan plan, int picture, int cells, bool mirrored,
                             const GeneratorSettings& s) {
    plan.picture = picture;
    plan.mirrored = mirrored;
    plan.cells = cells;
    // The lower bound is rounded up to the fewest pieces that hold the cells: 20 cells at up to 9
    // each need (20 + 8) / 9 = 3.
    plan.pieces = std::clamp(plan.pieces, (cells + s.maxPieceCells - 1) / s.maxPieceCells,
                             std::min(s.maxPieces, cells / s.minPieceCells));
    FitPieceSizes(plan, s);
    return plan;
}

std::vector<LevelPlan> PlanFit::Variants(const LevelPlan& plan, const GeneratorSettings& s) {
    std::vector<int> counts;
    for (int step = 1; step <= s.pieceSpread; ++step) {
        // For 6 pieces and a spread of 2 the counts are 7, 8, 5, 9, 10, 4.
        counts.insert(counts.end(), {plan.pieces + 2 * step - 1, plan.pieces + 2 * step});
        if (!plan.hard) {
            counts.push_back(plan.pieces - step);
        }
    }
    std::vector<LevelPlan> variants = {plan};
    for (int pieces : counts) {
        LevelPlan v = plan;
        v.pieces = pieces;
        if (pieces < 2 || pieces + v.decoys > s.maxPieces || v.cells > pieces * s.maxPieceCells ||
            v.cells < pieces * s.minPieceCells) {
            continue;
        }
        FitPieceSizes(v, s);
        // A picture keeps its cells, so the new limits may not add up to them; such a count is
        // dropped.
        if (v.cells >= pieces * v.minPieceCells && v.cells <= pieces * v.maxPieceCells) {
            variants.push_back(v);
        }
    }
    return variants;
}

}  // namespace Game
