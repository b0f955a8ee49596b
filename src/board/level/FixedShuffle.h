#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace Game {

// Deals a list into a fixed pseudo-random order: a sort whose comparison ignores the two items
// it is given and answers the generator's next draw, -1 or 0 with equal odds (never a positive
// value). Both halves are fixed so the order depends only on the list and the seed, on every
// platform:
// - the generator is std::mt19937 (its output sequence is fixed by the standard); a draw is -1
//   when the top bit of the next output is 0, else 0;
// - the sort is a top-down merge sort: a range of two or more items splits at
//   first + size / 2, the left half is sorted, then the right half, then the two are merged;
//   while both halves have items, the comparison is asked about (head of the right half, head
//   of the left half), and an answer below 0 takes the right head first, any other the left.
// A self-written sort is used because a library sort with such a comparison is undefined.
class FixedShuffle {
public:
    FixedShuffle() = delete;

    template <class T>
    static void Shuffle(std::vector<T>& items, std::uint32_t seed) {
        std::mt19937 generator(seed);
        std::vector<T> scratch(items.size());
        Sort(items, scratch, 0, items.size(), generator);
    }

    // The comparison's answer: -1 or 0.
    static int Draw(std::mt19937& generator) { return (generator() >> 31) == 0 ? -1 : 0; }

private:
    template <class T>
    static void Sort(std::vector<T>& items, std::vector<T>& scratch, std::size_t first,
                     std::size_t last, std::mt19937& generator) {
        if (last - first < 2) {
            return;
        }
        const std::size_t middle = first + (last - first) / 2;
        Sort(items, scratch, first, middle, generator);
        Sort(items, scratch, middle, last, generator);
        std::size_t left = first;
        std::size_t right = middle;
        std::size_t out = first;
        while (left < middle && right < last) {
            if (Draw(generator) < 0) {
                scratch[out++] = items[right++];
            } else {
                scratch[out++] = items[left++];
            }
        }
        while (left < middle) {
            scratch[out++] = items[left++];
        }
        while (right < last) {
            scratch[out++] = items[right++];
        }
        for (std::size_t i = first; i < last; ++i) {
            items[i] = scratch[i];
        }
    }
};

}  // namespace Game
