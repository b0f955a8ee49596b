#include "board/generator/LevelMaker.h"

#include <algorithm>
#include <numeric>

#include "board/generator/LevelCandidates.h"
#include "board/generator/PlanFit.h"
#include "board/level/LevelCheck.h"

namespace Game {

bool LevelMaker::Nearer(std::int64_t a, std::int64_t b, std::int64_t aim) {
    a = std::max<std::int64_t>(a, 1);
    b = std::max<std::int64_t>(b, 1);
    aim = std::max<std::int64_t>(aim, 1);
    // a's ratio max(a, aim) / min(a, aim) against b's, crossed: efforts stay below the search
    // budgets, far from overflowing.
    return std::max(a, aim) * std::min(b, aim) < std::max(b, aim) * std::min(a, aim);
}

std::optional<GeneratedLevel> LevelMaker::Make(const Request& request,
                                               const GeneratorSettings& settings,
                                               const PictureLibrary& pictures) {
    GeneratorSettings s = settings;
    s.candidates = std::max(1, request.candidates);
    // A candidate far harder than the aim would not be taken while another is near it: its
    // search stops there, so that one level costs a bounded amount of work.
    const std::int64_t budget = std::clamp<std::int64_t>(
        request.effort * kEffortReach, kMinNodeBudget, std::max(settings.nodeBudget, 1));
    s.nodeBudget = static_cast<int>(budget);
    LevelLimits limits = s.Limits();
    limits.maxSolverNodes = budget;

    // The plan first; when its candidates are all too hard, fewer pieces, and when it has none
    // (a board with narrow parts), more; last a drawn outline instead of a picture.
    std::vector<LevelPlan> plans = PlanFit::Variants(request.plan, s);
    std::stable_sort(plans.begin() + 1, plans.end(), [&](const LevelPlan& a, const LevelPlan& b) {
        return (a.pieces > request.plan.pieces) < (b.pieces > request.plan.pieces);
    });
    if (request.plan.picture >= 0 && request.outlineInstead) {
        LevelPlan outline = request.plan;
        outline.picture = -1;
        outline.otherPicture = -1;
        PlanFit::FitPieceSizes(outline, s);
        plans.push_back(outline);
    }
    Random rnd(request.seed);
    std::optional<GeneratedLevel> hardest;
    for (const LevelPlan& plan : plans) {
        std::vector<GeneratedLevel> found =
            LevelCandidates::Of(plan, s, pictures, rnd, LevelCandidates::Hardest::Keep);
        std::vector<std::size_t> order(found.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Nearer(found[a].effort, found[b].effort, request.effort);
        });
        for (const std::size_t i : order) {
            GeneratedLevel& g = found[i];
            const bool tooHard = g.effort >= budget;
            if ((tooHard && hardest) || !LevelCheck::Check(g.level, limits).ok()) {
                continue;
            }
            g.planned = plan.pieces == request.plan.pieces;
            if (!tooHard) {
                return std::move(g);
            }
            // Taken only when no plan gives a level within the reach of the aim.
            hardest = std::move(g);
        }
    }
    return hardest;
}

}  // namespace Game
