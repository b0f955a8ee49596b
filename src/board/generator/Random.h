#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Game {

// A small deterministic generator (SplitMix64) with its own range arithmetic, so the same seed
// gives the same levels with any standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // A seed for a numbered sub-stream: the levels of one seed do not depend on each other.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t stream) {
        Random r(seed ^ (stream * 0x9E3779B97F4A7C15ULL));
        r.Next();
        return r.Next();
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in 0..n-1 (n > 0), without modulo bias.
    int Below(int n) {
        const std::uint64_t bound = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t v = Next();
        while (v >= limit) {
            v = Next();
        }
        return static_cast<int>(v % bound);
    }

    // Uniform in lo..hi, both included.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    bool Chance(double p) { return Unit() < p; }

    // Rounds x up with the probability of its fraction, so that the mean stays x.
    int RoundRandomly(double x) {
        const double whole = static_cast<double>(static_cast<long long>(x));
        return static_cast<int>(whole) + (Chance(x - whole) ? 1 : 0);
    }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[i], items[Below(i + 1)]);
        }
    }

    // An index drawn with probability proportional to its weight; -1 when all weights are 0.
    int Weighted(const std::vector<double>& weights) {
        double total = 0;
        for (double w : weights) {
            total += w;
        }
        if (total <= 0) {
            return -1;
        }
        double x = Unit() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            x -= weights[i];
            if (x < 0) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(weights.size()) - 1;
    }

private:
    std::uint64_t state_;
};

}  // namespace Game
