#include "board/generator/DailyPuzzles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "board/generator/LevelMaker.h"
#include "board/generator/PlanFit.h"
#include "board/generator/Random.h"

namespace Game {
namespace {

constexpr int kWeekdays = 7;

// A number that orders pictures of the same standing differently from day to day.
std::uint32_t TieBreak(int day, int picture) {
    return static_cast<std::uint32_t>(day) * 2654435761u ^
           static_cast<std::uint32_t>(picture) * 40503u;
}

}  // namespace

DailyPuzzles::DailyPuzzles(GeneratorSettings settings, PictureLibrary pictures)
    : settings_(std::move(settings)), pictures_(std::move(pictures)) {}

const DailyWeekday& DailyPuzzles::RowOf(const Engine::CivilDate& date) const {
    return settings_.daily.weekdays[static_cast<std::size_t>(date.Weekday())];
}

// Day after day from the first date: the picture of a day is a free one (not shown within the
// gap) of the weekday's sizes, the one shown longest ago; a free one nearest those sizes when
// none of them is free. Only whole numbers: the same on every platform.
std::vector<int> DailyPuzzles::PicturesOf(const Engine::CivilDate& from, int days) const {
    const std::vector<Picture>& library = pictures_.pictures();
    const std::int64_t first = kFirstDate.DaysSince2000();
    const std::int64_t start = from.DaysSince2000();
    const std::int64_t target = start + std::max(days, 0) - 1;
    std::vector<int> pictures;
    if (library.empty() || settings_.daily.weekdays.size() != static_cast<std::size_t>(kWeekdays)) {
        pictures.assign(static_cast<std::size_t>(std::max(days, 0)), -1);
        return pictures;
    }
    for (std::int64_t day = start; day < first && day <= target; ++day) {
        pictures.push_back(-1);
    }
    const int gap = std::max(1, settings_.daily.pictureGap);
    std::vector<std::int64_t> lastShown(library.size(), first - gap);
    std::vector<bool> shown(library.size(), false);
    for (std::int64_t day = first; day <= target; ++day) {
        // 2000-01-01 (day 0) was a Saturday.
        const DailyWeekday& row =
            settings_.daily.weekdays[static_cast<std::size_t>((day + 5) % kWeekdays)];
        int best = -1;
        // The best so far: in the weekday's sizes, then shown longest ago (never shown first)
        // or, outside them, nearest them; then the tie-break.
        bool bestInBand = false;
        std::int64_t bestKey = 0;
        std::uint32_t bestTie = 0;
        for (std::size_t p = 0; p < library.size(); ++p) {
            if (shown[p] && day - lastShown[p] < gap) {
                continue;
            }
            const int cells = static_cast<int>(library[p].cells.size());
            const bool inBand = cells >= row.minCells && cells <= row.maxCells;
            const std::int64_t key = inBand ? (shown[p] ? lastShown[p] : LLONG_MIN)
                                            : std::max(row.minCells - cells, cells - row.maxCells);
            const std::uint32_t tie = TieBreak(static_cast<int>(day), static_cast<int>(p));
            const bool better =
                best < 0 || (inBand && !bestInBand) ||
                (inBand == bestInBand && (key < bestKey || (key == bestKey && tie < bestTie)));
            if (better) {
                best = static_cast<int>(p);
                bestInBand = inBand;
                bestKey = key;
                bestTie = tie;
            }
        }
        if (best < 0) {
            // A library smaller than the gap: the picture shown longest ago.
            best = static_cast<int>(std::min_element(lastShown.begin(), lastShown.end()) -
                                    lastShown.begin());
        }
        lastShown[static_cast<std::size_t>(best)] = day;
        shown[static_cast<std::size_t>(best)] = true;
        if (day >= start) {
            pictures.push_back(best);
        }
    }
    return pictures;
}

int DailyPuzzles::PictureOf(const Engine::CivilDate& date) const {
    return PicturesOf(date, 1).front();
}

LevelPlan DailyPuzzles::Plan(const Engine::CivilDate& date) const {
    LevelPlan plan;
    const int picture = PictureOf(date);
    if (picture < 0) {
        return plan;
    }
    const DailyWeekday& row = RowOf(date);
    plan.level = row.level;
    plan.pieces = row.pieces;
    plan.decoys = row.decoys;
    Random rnd(Random::Mix(static_cast<std::uint64_t>(settings_.daily.seed),
                           static_cast<std::uint64_t>(date.Number())));
    return PlanFit::ToPicture(plan, picture,
                              static_cast<int>(pictures_.pictures()[picture].cells.size()),
                              rnd.Chance(0.5), settings_);
}

std::int64_t DailyPuzzles::Effort(const Engine::CivilDate& date) const {
    if (settings_.daily.weekdays.size() != static_cast<std::size_t>(kWeekdays)) {
        return 1;
    }
    return std::max(1, RowOf(date).effort);
}

std::optional<GeneratedLevel> DailyPuzzles::Make(const Engine::CivilDate& date) const {
    const LevelPlan plan = Plan(date);
    if (plan.picture < 0) {
        return std::nullopt;
    }
    LevelMaker::Request request;
    request.plan = plan;
    request.effort = Effort(date);
    request.candidates = settings_.daily.candidates;
    request.outlineInstead = false;
    // The date is the seed: every player gets the same puzzle that day.
    request.seed = Random::Mix(static_cast<std::uint64_t>(settings_.daily.seed) + 1,
                               static_cast<std::uint64_t>(date.Number()));
    return LevelMaker::Make(request, settings_, pictures_);
}

}  // namespace Game
