#pragma once

#include <array>
#include <optional>
#include <string>

namespace Game {

// The colours of the cell sprite sets as the content builder paints them: the "colour" of each
// sprite "{set}_0" of the art recipe content/art/cells.json, set 0 the empty board cell.
class PieceColours {
public:
    struct Rgb {
        double r = 0.5, g = 0.5, b = 0.5;
    };
    static constexpr int kSets = 13;

    // None, with the reason, when the file cannot be read, is no such recipe or lacks a set.
    static std::optional<PieceColours> Read(const std::string& path, std::string& error);

    // The set's colour; sets outside the recipe's get the empty cell's.
    const Rgb& Of(int set) const;

private:
    std::array<Rgb, kSets> colours_{};
};

}  // namespace Game
