#pragma once

#include <cstdint>
#include <functional>

namespace Game {

// A triangle cell of the grid by row and column. Rows are horizontal strips stacked upwards;
// one column step moves half a side to the right and flips the cell's orientation.
struct GridCoord {
    std::int32_t row = 0;
    std::int32_t col = 0;

    constexpr GridCoord() = default;
    constexpr GridCoord(std::int32_t row_, std::int32_t col_) : row(row_), col(col_) {}

    constexpr GridCoord operator+(GridCoord o) const { return {row + o.row, col + o.col}; }
    constexpr GridCoord operator-(GridCoord o) const { return {row - o.row, col - o.col}; }
    constexpr bool operator==(const GridCoord&) const = default;
    // Row-major order, for sorted containers.
    constexpr bool operator<(GridCoord o) const { return row != o.row ? row < o.row : col < o.col; }

    // The orientation the grid gives this cell: it points up exactly when row + col is odd.
    constexpr bool Fliped() const { return IsFliped(row, col); }
    // The sum is odd exactly when the low bits differ, which needs no sum that could overflow.
    static constexpr bool IsFliped(std::int32_t row, std::int32_t col) {
        return ((row ^ col) & 1) != 0;
    }
};

}  // namespace Game

template <>
struct std::hash<Game::GridCoord> {
    std::size_t operator()(Game::GridCoord c) const noexcept {
        return std::hash<std::uint64_t>()(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.row)) << 32) |
            static_cast<std::uint32_t>(c.col));
    }
};
