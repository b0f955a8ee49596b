#include "levels/Climb.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double LogEffort(std::int64_t effort) {
    return std::log(static_cast<double>(std::max<std::int64_t>(1, effort)));
}

// The least-squares parabola through the points (x in 0..1), evaluated at each x; the values
// themselves when there are too few points.
std::vector<double> FitParabola(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() < 3) {
        return y;
    }
    // The normal equations: sums of x^k (k = 0..4) and of y x^k (k = 0..2).
    double sx[5] = {0, 0, 0, 0, 0};
    double sy[3] = {0, 0, 0};
    for (std::size_t i = 0; i < x.size(); ++i) {
        double p = 1;
        for (int k = 0; k < 5; ++k) {
            sx[k] += p;
            if (k < 3) {
                sy[k] += y[i] * p;
            }
            p *= x[i];
        }
    }
    double m[3][4] = {
        {sx[0], sx[1], sx[2], sy[0]}, {sx[1], sx[2], sx[3], sy[1]}, {sx[2], sx[3], sx[4], sy[2]}};
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r) {
            pivot = std::abs(m[r][c]) > std::abs(m[pivot][c]) ? r : pivot;
        }
        std::swap(m[c], m[pivot]);
        if (std::abs(m[c][c]) < 1e-12) {
            return y;
        }
        for (int r = 0; r < 3; ++r) {
            if (r != c) {
                const double f = m[r][c] / m[c][c];
                for (int k = c; k < 4; ++k) {
                    m[r][k] -= f * m[c][k];
                }
            }
        }
    }
    std::vector<double> fit;
    for (double xi : x) {
        fit.push_back(m[0][3] / m[0][0] + m[1][3] / m[1][1] * xi + m[2][3] / m[2][2] * xi * xi);
    }
    return fit;
}

// A smooth rising curve through the levels' candidates (in logs): each level's candidates are
// taken at a quantile that climbs from the easier third past the middle over the run; a running
// median of the levels around each one, hard levels left out, takes out the odd ones; a parabola
// through those evens the run, and the curve is kept from falling.
std::vector<double> TargetCurve(const std::vector<std::vector<std::int64_t>>& candidates,
                                const std::vector<std::vector<std::int64_t>>& reference,
                                const std::vector<bool>& hard) {
    const int n = static_cast<int>(candidates.size());
    std::vector<double> middle(n);
    for (int i = 0; i < n; ++i) {
        std::vector<double> logs;
        const bool own = i < static_cast<int>(reference.size()) && !reference[i].empty();
        for (std::int64_t e : own ? reference[i] : candidates[i]) {
            logs.push_back(LogEffort(e));
        }
        std::sort(logs.begin(), logs.end());
        const double q = 0.3 + 0.3 * (n > 1 ? static_cast<double>(i) / (n - 1) : 1.0);
        middle[i] = logs[static_cast<std::size_t>(std::lround(q * (logs.size() - 1)))];
    }
    constexpr int kMedianReach = 10;
    std::vector<double> at(n);
    std::vector<double> runningMedian(n);
    for (int i = 0; i < n; ++i) {
        at[i] = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        std::vector<double> window;
        for (int j = std::max(0, i - kMedianReach); j <= std::min(n - 1, i + kMedianReach); ++j) {
            if (!hard[j]) {
                window.push_back(middle[j]);
            }
        }
        runningMedian[i] = window.empty() ? middle[i] : Median(window);
    }
    std::vector<double> target = FitParabola(at, runningMedian);
    for (int i = 1; i < n; ++i) {
        target[i] = std::max(target[i], target[i - 1]);
    }
    return target;
}

// The candidate nearest the target; of candidates nearly as near (within a quarter in logs,
// some 28 %), the one found first, which is the plan's own: its first picture, its pieces.
std::size_t Nearest(const std::vector<std::int64_t>& efforts, double logTarget) {
    constexpr double kNearly = 0.25;
    double best = std::abs(LogEffort(efforts[0]) - logTarget);
    for (std::int64_t e : efforts) {
        best = std::min(best, std::abs(LogEffort(e) - logTarget));
    }
    std::size_t k = 0;
    while (std::abs(LogEffort(efforts[k]) - logTarget) > best + kNearly) {
        ++k;
    }
    return k;
}

// A hard level no harder than half again its neighbours' median takes the easiest candidate
// above that, or its hardest.
void RaisePeaks(const std::vector<std::vector<std::int64_t>>& candidates,
                const std::vector<bool>& hard, const Climb::Rules& rules,
                std::vector<std::size_t>& pick, std::vector<std::int64_t>& efforts) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double floor = 1.5 * Climb::NeighbourMedian(efforts, i, rules.neighbours);
        if (!hard[i] || static_cast<double>(efforts[i]) > floor) {
            continue;
        }
        std::size_t best = pick[i];
        for (std::size_t k = 0; k < candidates[i].size(); ++k) {
            const std::int64_t e = candidates[i][k];
            const std::int64_t b = candidates[i][best];
            const bool above = static_cast<double>(e) > floor;
            const bool bestAbove = static_cast<double>(b) > floor;
            if ((above && (!bestAbove || e < b)) || (!above && !bestAbove && e > b)) {
                best = k;
            }
        }
        pick[i] = best;
        efforts[i] = candidates[i][best];
    }
}

// The hardest candidate within the limit; without one, the easiest if it is easier than the
// current one.
std::size_t Easier(const std::vector<std::int64_t>& efforts, std::size_t current, double limit) {
    std::size_t best = current;
    for (std::size_t k = 0; k < efforts.size(); ++k) {
        const bool fits = static_cast<double>(efforts[k]) <= limit;
        const bool bestFits = static_cast<double>(efforts[best]) <= limit;
        if ((fits && (!bestFits || efforts[k] > efforts[best])) ||
            (!fits && !bestFits && efforts[k] < efforts[best])) {
            best = k;
        }
    }
    return best;
}

}  // namespace

double Climb::NeighbourMedian(const std::vector<std::int64_t>& efforts, std::size_t index,
                              int neighbours) {
    std::vector<double> values;
    const long n = static_cast<long>(efforts.size());
    const long at = static_cast<long>(index);
    for (long d = 1; static_cast<int>(values.size()) < neighbours && d < n; ++d) {
        for (long j : {at - d, at + d}) {
            if (j >= 0 && j < n && static_cast<int>(values.size()) < neighbours) {
                values.push_back(static_cast<double>(efforts[j]));
            }
        }
    }
    return Median(values);
}

std::vector<std::size_t> Climb::Spikes(const std::vector<std::int64_t>& efforts,
                                       const std::vector<bool>& hard, const Rules& rules) {
    std::vector<std::size_t> spikes;
    for (std::size_t i = 0; i < efforts.size(); ++i) {
        if (!hard[i] && static_cast<double>(efforts[i]) >
                            rules.spikeFactor * NeighbourMedian(efforts, i, rules.neighbours)) {
            spikes.push_back(i);
        }
    }
    return spikes;
}

std::vector<std::size_t> Climb::FlatPeaks(const std::vector<std::int64_t>& efforts,
                                          const std::vector<bool>& hard, const Rules& rules) {
    std::vector<std::size_t> flat;
    for (std::size_t i = 0; i < efforts.size(); ++i) {
        if (hard[i] &&
            static_cast<double>(efforts[i]) <= NeighbourMedian(efforts, i, rules.neighbours)) {
            flat.push_back(i);
        }
    }
    return flat;
}

std::vector<std::size_t> Climb::Pick(const std::vector<std::vector<std::int64_t>>& candidates,
                                     const std::vector<std::vector<std::int64_t>>& reference,
                                     const std::vector<bool>& hard, const Rules& rules) {
    const std::vector<double> target = TargetCurve(candidates, reference, hard);
    std::vector<std::size_t> pick(candidates.size());
    std::vector<std::int64_t> efforts(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        pick[i] = Nearest(candidates[i], target[i] + (hard[i] ? std::log(rules.hardPeak) : 0.0));
        efforts[i] = candidates[i][pick[i]];
    }
    RaisePeaks(candidates, hard, rules, pick, efforts);
    // A spike gives way to its hardest candidate within the rule, with a margin so that the
    // change does not push a neighbour over; each round changes one spike, the worst that has
    // an easier candidate, so the medians it is measured against stay put. A level only ever
    // gets easier, so the rounds end.
    for (std::size_t round = 0; round < 4 * candidates.size(); ++round) {
        std::vector<std::pair<double, std::size_t>> spikes;
        for (std::size_t i : Spikes(efforts, hard, rules)) {
            spikes.emplace_back(
                efforts[i] / std::max(1.0, NeighbourMedian(efforts, i, rules.neighbours)), i);
        }
        std::sort(spikes.rbegin(), spikes.rend());
        bool changed = false;
        for (const auto& [ratio, i] : spikes) {
            const std::size_t easier =
                Easier(candidates[i], pick[i],
                       0.9 * rules.spikeFactor * NeighbourMedian(efforts, i, rules.neighbours));
            if (easier != pick[i]) {
                pick[i] = easier;
                efforts[i] = candidates[i][easier];
                changed = true;
                break;
            }
        }
        if (!changed) {
            break;
        }
    }
    return pick;
}

}  // namespace Game
