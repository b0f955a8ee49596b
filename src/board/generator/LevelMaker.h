#pragma once

#include <cstdint>
#include <optional>

#include "board/generator/GeneratedLevel.h"
#include "board/generator/GeneratorSettings.h"
#include "board/generator/LevelPlan.h"
#include "board/generator/PictureLibrary.h"

namespace Game {

// Makes one level on its own, within a bounded amount of work, for levels made as they are
// played: a few candidates of the plan (LevelCandidates), and only when it has none, of its
// neighbours in number of pieces, then (when allowed) of an outline instead of the plan's
// picture; of those the one whose trial effort is nearest the aim, checked as a shipped level is
// (LevelCheck) before it is given. All the work is counted, never timed, so a request gives the
// same level wherever it runs.
class LevelMaker {
public:
    LevelMaker() = delete;

    struct Request {
        LevelPlan plan;
        std::int64_t effort = 1;  // the trial effort aimed at
        int candidates = 3;
        std::uint64_t seed = 1;
        // A picture that gives no level may give way to a drawn outline.
        bool outlineInstead = true;
    };

    // The searches of a level stop at this many times its aim (and never below the minimum):
    // a candidate that needs more is too hard to be taken anyway.
    static constexpr std::int64_t kEffortReach = 3;
    static constexpr std::int64_t kMinNodeBudget = 2000;

    // None when no candidate passed, which the shipped settings never give.
    static std::optional<GeneratedLevel> Make(const Request& request,
                                              const GeneratorSettings& settings,
                                              const PictureLibrary& pictures);

    // True when a is nearer the aim than b, by ratio: twice the aim is as far as half of it.
    static bool Nearer(std::int64_t a, std::int64_t b, std::int64_t aim);
};

}  // namespace Game
