/*
 * Reads one colour per sprite set from a JSON recipe and serves it by set number. Read returns an
 * object only when each set from 0 to kSets - 1 has a colour, so Of needs no case for a missing
 * one. Sprites are matched by name, whatever their order.
 */
#include "levels/PieceColours.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Game {

namespace {

constexpr std::size_t kMaxRecipeBytes = 1 << 22;

bool ParseColour(const std::string& text, PieceColours::Rgb& rgb) {
    // Checked before std::stoi, which throws on text that is no number. Of eight digits the last
    // two must be hexadecimal but are not used. "#ff8000" gives 1.0, about 0.5 and 0.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        return false;
    }
    auto channel = [&](std::size_t at) {
        return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0;
    };
    rgb = {channel(1), channel(3), channel(5)};
    return true;
}

}  // namespace

std::optional<PieceColours> PieceColours::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || text.str().size() > kMaxRecipeBytes) {
        error = path + ": cannot be read or is larger than 4 MB";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is no object and
    // fails the next check.
    const nlohmann::json recipe = nlohmann::json::parse(text.str(), nullptr, false);
    if (!recipe.is_object() || !recipe.contains("sprites") || !recipe["sprites"].is_array()) {
        error = path + ": no art recipe with \"sprites\"";
        return std::nullopt;
    }
    PieceColours colours;
    std::array<bool, kSets> found{};
    for (const nlohmann::json& sprite : recipe["sprites"]) {
        if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string() ||
            !sprite.contains("colour") || !sprite["colour"].is_string()) {
            // Not an error in itself: if this was a set's only sprite, the check of found below
            // reports the set.
            continue;
        }
        const std::string name = sprite["name"].get<std::string>();
        for (int set = 0; set < kSets; ++set) {
            // Only the exact name counts, so "5_0" colours set 5 and "5_1" is passed over. If a
            // name comes twice, the later colour stays.
            if (name == std::to_string(set) + "_0") {
                if (!ParseColour(sprite["colour"].get<std::string>(), colours.colours_[set])) {
                    error = path + ": sprite " + name + " has no colour \"#rrggbb\"";
                    return std::nullopt;
                }
                found[set] = true;
            }
        }
    }
    for (int set = 0; set < kSets; ++set) {
        if (!found[set]) {
            error = path + ": no cell sprite " + std::to_string(set) + "_0";
            return std::nullopt;
        }
    }
    return colours;
}

const PieceColours::Rgb& PieceColours::Of(int set) const {
    return colours_[set >= 0 && set < kSets ? set : 0];
}

}  // namespace Game
