/*
 * Turns a level number into a parsed level: name, asset text, then the board-rule read, stopping
 * with none at the first failure.
 */
#include "board/LevelAsset.h"

#include <fmt/format.h>

#include "board/level/LevelFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "framework/assets/AssetBoundleManager.h"

namespace Game {

std::optional<Level> LevelAsset::Load(int level) {
    const std::string name = LevelFile::AssetName(level);
    const std::shared_ptr<Engine::TextAsset> asset =
        TOOLS::AssetBoundleManager::GetInstance()->LoadAsset<Engine::TextAsset>(kBundle, name,
                                                                                false);
    if (!asset) {
        return std::nullopt;
    }
    LevelReadResult read = LevelFile::Read(name, asset->text(), LevelFile::Rules::Board);
    if (!read.ok()) {
        // Relies on a failed read carrying at least one error, as the count is unsigned. Three
        // errors log the first and "(and 2 more problems)".
        const std::size_t more = read.errors.size() - 1;
        Engine::Log::Error(
            read.errors.front() +
            (more == 0 ? "" : fmt::format(" (and {} more problem{})", more, more == 1 ? "" : "s")) +
            "; the level is not built");
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return.
    return std::move(read.level);
}

}  // namespace Game
