#include "board/generator/EndlessLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "board/generator/LevelMaker.h"
#include "board/generator/PlanFit.h"
#include "board/generator/Random.h"

namespace Game {
namespace {

// A number that orders pictures of the same standing differently from level to level.
int TieBreak(int level, int picture) {
    const std::uint32_t mixed = static_cast<std::uint32_t>(level) * 2654435761u ^
                                static_cast<std::uint32_t>(picture) * 40503u;
    return static_cast<int>(mixed >> 1);
}

}  // namespace

EndlessLevels::EndlessLevels(GeneratorSettings settings, PictureLibrary pictures,
                             const std::vector<int>& shippedPictures, int lastLevel)
    : settings_(std::move(settings)), pictures_(std::move(pictures)) {
    for (int level = firstLevel(); level <= lastLevel; ++level) {
        plans_.push_back(CurvePlan(level));
    }
    PlanPictures(shippedPictures);
}

const LevelPlan& EndlessLevels::Plan(int level) const {
    if (level < firstLevel() || level > lastLevel()) {
        throw std::out_of_range("level " + std::to_string(level) + " is no endless level");
    }
    return plans_[static_cast<std::size_t>(level - firstLevel())];
}

double EndlessLevels::Climbed(int level) const {
    const int grow = std::max(1, settings_.endless.growLevels);
    return static_cast<double>(std::min(level - firstLevel() + 1, grow)) / grow;
}

std::int64_t EndlessLevels::Effort(int level) const {
    const EndlessSettings& e = settings_.endless;
    const double effort = e.firstEffort + (e.lastEffort - e.firstEffort) * Climbed(level);
    const double hard = Plan(level).hard ? static_cast<double>(settings_.hardPeak) : 1.0;
    return std::max<std::int64_t>(1, std::llround(effort * hard));
}

// Only the four basic operations and rounding, which every platform does alike: the plans, and
// so the levels, are the same in the browser.
LevelPlan EndlessLevels::CurvePlan(int level) const {
    const GeneratorSettings& s = settings_;
    const EndlessSettings& e = s.endless;
    Random rnd(Random::Mix(static_cast<std::uint64_t>(e.seed), static_cast<std::uint64_t>(level)));
    const double k = Climbed(level);
    LevelPlan plan;
    plan.level = level;
    plan.hard = s.hardEvery > 0 && level % s.hardEvery == 0;
    plan.pieces = rnd.RoundRandomly(e.firstPieces + (e.lastPieces - e.firstPieces) * k);
    const double cells = (e.firstCells + (e.lastCells - e.firstCells) * k) *
                         (1.0 + (rnd.Unit() - 0.5) * 2.0 * s.cellJitter);
    plan.cells = static_cast<int>(std::lround(cells));
    plan.decoys = rnd.RoundRandomly(e.decoys);
    if (plan.hard) {
        plan.pieces += s.hardExtraPieces;
        plan.cells = static_cast<int>(std::lround(plan.cells * s.hardCellFactor));
        plan.decoys += s.hardExtraDecoys;
    }
    plan.pieces = std::clamp(plan.pieces, 2, s.maxPieces);
    plan.cells = std::min(plan.cells, s.maxCells);
    PlanFit::FitPieceSizes(plan, s);
    return plan;
}

// Like the shipped run: in each run of hardEvery levels the outline levels are drawn at random
// among the ordinary ones, and a picture level takes a free picture of about its size, a hard
// level one at least nearly as large.
void EndlessLevels::PlanPictures(const std::vector<int>& shippedPictures) {
    const GeneratorSettings& s = settings_;
    const std::vector<Picture>& library = pictures_.pictures();
    if (library.empty() || s.pictureShare <= 0) {
        return;
    }
    const std::uint64_t seed = static_cast<std::uint64_t>(s.endless.seed);
    const int block = s.hardEvery > 0 ? s.hardEvery : 10;
    std::vector<bool> picture(plans_.size(), true);
    // Each run is drawn whole, whatever the last planned level, so a level's plan does not
    // depend on how far the plans go.
    for (int first = firstLevel(); first <= lastLevel(); first += block) {
        const int outlines =
            static_cast<int>(std::lround((1.0 - std::min(1.0f, s.pictureShare)) * block));
        std::vector<int> eligible;
        for (int level = first; level < first + block; ++level) {
            if (s.hardEvery <= 0 || level % s.hardEvery != 0) {
                eligible.push_back(level);
            }
        }
        Random rnd(Random::Mix(seed + 2, static_cast<std::uint64_t>(first)));
        rnd.Shuffle(eligible);
        for (int i = 0; i < std::min(outlines, static_cast<int>(eligible.size())); ++i) {
            if (eligible[i] <= lastLevel()) {
                picture[static_cast<std::size_t>(eligible[i] - firstLevel())] = false;
            }
        }
    }
    // The last shipped levels count as shown where they are.
    std::vector<int> lastUse(library.size(), 0);
    for (std::size_t i = 0; i < shippedPictures.size(); ++i) {
        const int p = shippedPictures[i];
        if (p >= 0 && p < static_cast<int>(library.size())) {
            lastUse[p] = firstLevel() - static_cast<int>(shippedPictures.size() - i);
        }
    }
    for (LevelPlan& plan : plans_) {
        if (!picture[static_cast<std::size_t>(plan.level - firstLevel())]) {
            // A drawn outline leaves its pieces more places than a picture does: it takes
            // fewer to be as hard.
            plan.pieces = std::clamp(plan.pieces + s.endless.outlinePieces, 2, s.maxPieces);
            PlanFit::FitPieceSizes(plan, s);
            continue;
        }
        // Of the free pictures, those near the plan's size (a hard level's at least nearly as
        // large) in the order they were last shown, never shown first; else the nearest in
        // size.
        const int low = plan.hard ? plan.cells * 4 / 5 : plan.cells * 3 / 4;
        const int high = plan.cells * 5 / 4;
        int best = -1;
        bool bestNear = false;
        int bestKey = 0;
        int bestTie = 0;
        for (std::size_t p = 0; p < library.size(); ++p) {
            const int cells = static_cast<int>(library[p].cells.size());
            const bool free = lastUse[p] == 0 || plan.level - lastUse[p] >= s.pictureGap;
            if (!free || cells > s.maxPieces * s.maxPieceCells || cells < 2 * s.minPieceCells) {
                continue;
            }
            const bool near = cells >= low && cells <= high;
            const int key = near ? lastUse[p] : std::abs(cells - plan.cells);
            const int tie = TieBreak(plan.level, static_cast<int>(p));
            if (best < 0 || (near && !bestNear) ||
                (near == bestNear && (key < bestKey || (key == bestKey && tie < bestTie)))) {
                best = static_cast<int>(p);
                bestNear = near;
                bestKey = key;
                bestTie = tie;
            }
        }
        if (best < 0) {
            continue;
        }
        lastUse[best] = plan.level;
        Random rnd(Random::Mix(seed + 4, static_cast<std::uint64_t>(plan.level)));
        plan = PlanFit::ToPicture(plan, best, static_cast<int>(library[best].cells.size()),
                                  rnd.Chance(0.5), s);
    }
}

std::optional<GeneratedLevel> EndlessLevels::Make(int level) const {
    if (level < firstLevel() || level > lastLevel()) {
        return std::nullopt;
    }
    LevelMaker::Request request;
    request.plan = Plan(level);
    request.effort = Effort(level);
    request.candidates = settings_.endless.candidates;
    request.seed = Random::Mix(static_cast<std::uint64_t>(settings_.endless.seed) + 1,
                               static_cast<std::uint64_t>(level));
    return LevelMaker::Make(request, settings_, pictures_);
}

}  // namespace Game
