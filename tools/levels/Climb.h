#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Game {

// The climb of a run of levels, by their efforts: a level outside the hard ones may take at most
// spikeFactor times the median effort of its nearest neighbours, and a hard level is a peak,
// harder than that median.
class Climb {
public:
    Climb() = delete;

    struct Rules {
        double spikeFactor = 2.0;
        int neighbours = 10;
        double hardPeak = 4.0;  // what a hard level aims at, in times the curve
    };

    // The median effort of the given number of levels nearest to the index (both sides in turn,
    // the nearer one first; at the ends of the run more from the one side there is).
    static double NeighbourMedian(const std::vector<std::int64_t>& efforts, std::size_t index,
                                  int neighbours);

    // Indices of the levels outside the hard ones that break the spike rule.
    static std::vector<std::size_t> Spikes(const std::vector<std::int64_t>& efforts,
                                           const std::vector<bool>& hard, const Rules& rules);
    // Indices of the hard levels that are no harder than their neighbours' median.
    static std::vector<std::size_t> FlatPeaks(const std::vector<std::int64_t>& efforts,
                                              const std::vector<bool>& hard, const Rules& rules);

    // One candidate per level, by index into its candidates' efforts (each list non-empty, the
    // plan's own first): the one nearest a smooth rising curve through the levels' reference
    // efforts (those of the candidates cut as planned; all of them where a level has none), on a
    // hard level the one nearest hardPeak times the curve, the first of those nearly as near;
    // then changed where a level would still break the spike rule or a hard level would be no
    // peak.
    static std::vector<std::size_t> Pick(const std::vector<std::vector<std::int64_t>>& candidates,
                                         const std::vector<std::vector<std::int64_t>>& reference,
                                         const std::vector<bool>& hard, const Rules& rules);
};

}  // namespace Game
