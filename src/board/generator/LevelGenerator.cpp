/*
 * Plans a run of levels along a climbing curve and makes candidate levels for one of them on
 * request. The constructor draws a curve plan per level, then goes through the run once more to
 * give out pictures, refitting the plans that get one. Candidates only reads those plans, so
 * levels can be asked for in any order. Each random stream is seeded from the settings' seed, a
 * fixed offset per purpose and a level number, which makes the results repeatable.
 */
#include "board/generator/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "board/generator/LevelCandidates.h"
#include "board/generator/PlanFit.h"

namespace Game {

LevelGenerator::LevelGenerator(GeneratorSettings settings, PictureLibrary pictures)
    : settings_(std::move(settings)), pictures_(std::move(pictures)) {
    for (int level = 1; level <= settings_.levels; ++level) {
        curves_.push_back(CurvePlan(level));
    }
    // The unfitted curves are kept beside the plans because fitting to a picture, here and in
    // Candidates, starts from the curve. Both lists hold level n at index n - 1.
    plans_ = curves_;
    PlanPictures();
}

LevelPlan LevelGenerator::CurvePlan(int level) const {
    const GeneratorSettings& s = settings_;
    Random rnd(Random::Mix(static_cast<std::uint64_t>(s.seed), static_cast<std::uint64_t>(level)));
    // With the default settings, level 101 of 200 has t = 100 / 199 = 0.503 and u = 0.503^0.8 =
    // 0.577, so about 6.8 pieces and 47 cells before jitter. A run of one level takes the end of
    // the curve.
    const double t = s.levels > 1 ? static_cast<double>(level - 1) / (s.levels - 1) : 1.0;
    const double u = std::pow(std::clamp(t, 0.0, 1.0), static_cast<double>(s.climbExponent));

    LevelPlan plan;
    plan.level = level;
    plan.hard = s.hardEvery > 0 && level % s.hardEvery == 0;
    const double pieces = s.firstPieces + (s.lastPieces - s.firstPieces) * u +
                          (rnd.Unit() - 0.5) * 2.0 * s.pieceJitter;
    const double cells = (s.firstCells + (s.lastCells - s.firstCells) * u) *
                         (1.0 + (rnd.Unit() - 0.5) * 2.0 * s.cellJitter);
    plan.pieces = std::max(2, static_cast<int>(std::lround(pieces)));
    plan.cells = static_cast<int>(std::lround(cells));
    if (plan.hard) {
        plan.pieces += s.hardExtraPieces;
        plan.cells = static_cast<int>(std::lround(plan.cells * s.hardCellFactor));
    }
    // The cap comes after the hard level's extra pieces, which could otherwise pass maxPieces.
    plan.pieces = std::min(plan.pieces, s.maxPieces);

    if (level >= s.firstDecoyLevel) {
        // At least 1, so that a first decoy level on or after the last level cannot divide by
        // zero.
        const double span = std::max(1, s.levels - s.firstDecoyLevel);
        const double d =
            s.firstDecoys + (s.lastDecoys - s.firstDecoys) * (level - s.firstDecoyLevel) / span;
        plan.decoys = rnd.RoundRandomly(d);
    }
    if (plan.hard) {
        plan.decoys += s.hardExtraDecoys;
    }
    PlanFit::FitPieceSizes(plan, settings_);
    return plan;
}

// Every hard level shows a picture; of each run of hardEvery levels, the share of outline
// levels is drawn at random among the others, from firstOutlineLevel on.
void LevelGenerator::PlanPictures() {
    const GeneratorSettings& s = settings_;
    if (pictures_.pictures().empty() || s.pictureShare <= 0) {
        return;
    }
    const int block = s.hardEvery > 0 ? s.hardEvery : 10;
    std::vector<bool> picture(plans_.size(), true);
    for (int first = 1; first <= s.levels; first += block) {
        const int last = std::min(s.levels, first + block - 1);
        // A share of 0.7 over ten levels gives 3 outlines. With firstOutlineLevel 6 and level 10
        // hard, the first block draws them from levels 6 to 9; a block with fewer eligible levels
        // than outlines shows more pictures instead.
        const int outlines = static_cast<int>(
            std::lround((1.0 - std::min(1.0f, s.pictureShare)) * (last - first + 1)));
        std::vector<int> eligible;
        for (int level = std::max(first, s.firstOutlineLevel); level <= last; ++level) {
            if (!plans_[level - 1].hard) {
                eligible.push_back(level);
            }
        }
        Random rnd(
            Random::Mix(static_cast<std::uint64_t>(s.seed) + 2, static_cast<std::uint64_t>(first)));
        rnd.Shuffle(eligible);
        for (int i = 0; i < std::min(outlines, static_cast<int>(eligible.size())); ++i) {
            picture[eligible[i] - 1] = false;
        }
    }
    std::vector<int> lastUse(pictures_.pictures().size(), 0);
    std::vector<int> uses(pictures_.pictures().size(), 0);
    // Runs in rising level order, which the gap test in PickPicture relies on.
    for (LevelPlan& plan : plans_) {
        if (!picture[plan.level - 1]) {
            continue;
        }
        Random rnd(Random::Mix(static_cast<std::uint64_t>(s.seed) + 3,
                               static_cast<std::uint64_t>(plan.level)));
        // Two pictures, so that the climb can take the other one when the first comes out too
        // easy or too hard.
        const int first = PickPicture(plan, lastUse, uses, rnd);
        if (first < 0) {
            continue;
        }
        // Marked before the second pick, so that with a gap of at least 1 the same picture cannot
        // be drawn again as the other one.
        lastUse[first] = plan.level;
        ++uses[first];
        // The other one is kept back too, but counts as shown only where it is the first.
        const int other = PickPicture(plan, lastUse, uses, rnd);
        if (other >= 0) {
            lastUse[other] = plan.level;
        }
        const bool mirrored = rnd.Chance(0.5);
        plan = FitToPicture(curves_[plan.level - 1], first, mirrored);
        plan.otherPicture = other;
    }
}

LevelPlan LevelGenerator::FitToPicture(LevelPlan plan, int picture, bool mirrored) const {
    return PlanFit::ToPicture(std::move(plan), picture,
                              static_cast<int>(pictures_.pictures()[picture].cells.size()),
                              mirrored, settings_);
}

// The free picture nearest the plan's size (by ratio), pictures shown less often before others
// of about the same size, ties broken at random; -1 when every picture was shown within the gap.
int LevelGenerator::PickPicture(const LevelPlan& plan, const std::vector<int>& lastUse,
                                const std::vector<int>& uses, Random& rnd) const {
    const GeneratorSettings& s = settings_;
    int best = -1;
    double bestScore = 0;
    for (std::size_t p = 0; p < pictures_.pictures().size(); ++p) {
        const int cells = static_cast<int>(pictures_.pictures()[p].cells.size());
        // 0 means not shown yet. With a gap of 20, a picture used on level 5 is free again from
        // level 25.
        const bool free = lastUse[p] == 0 || plan.level - lastUse[p] >= s.pictureGap;
        if (!free || cells > s.maxPieces * s.maxPieceCells || cells < 2 * s.minPieceCells) {
            continue;
        }
        // A hard level takes a picture at least as large as its plan when there is one.
        const double smaller = plan.hard && cells < plan.cells ? 1.0 : 0.0;
        // The lowest score wins. The logarithm treats too large and too small alike: 60 cells for
        // a plan of 50 cost 0.18, as much as three earlier showings. The 1.0 for a smaller picture
        // on a hard level is a penalty, not a ban, so one can still be taken when nothing larger
        // is free.
        const double score = std::abs(std::log(static_cast<double>(cells) / plan.cells)) +
                             0.06 * uses[p] + smaller + rnd.Unit() * 0.08;
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(p);
            bestScore = score;
        }
    }
    return best;
}

std::vector<GeneratedLevel> LevelGenerator::Candidates(int level) const {
    const GeneratorSettings& s = settings_;
    std::vector<GeneratedLevel> candidates;
    // One stream runs through both pictures and all their variants, so changing their order or
    // number changes the levels that follow.
    Random rnd(
        Random::Mix(static_cast<std::uint64_t>(s.seed) + 1, static_cast<std::uint64_t>(level)));
    std::vector<LevelPlan> options = {Plan(level)};
    if (Plan(level).otherPicture >= 0) {
        options.push_back(
            FitToPicture(curves_[level - 1], Plan(level).otherPicture, Plan(level).mirrored));
    }
    for (const LevelPlan& option : options) {
        for (const LevelPlan& plan : PlanFit::Variants(option, s)) {
            for (GeneratedLevel& g : LevelCandidates::Of(plan, s, pictures_, rnd)) {
                // Measured against the option's own piece count, since fitting to the other
                // picture may change it.
                g.planned = plan.pieces == option.pieces;
                candidates.push_back(std::move(g));
            }
        }
    }
    return candidates;
}

}  // namespace Game
