#pragma once

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "board/generator/DailyPuzzles.h"
#include "board/generator/EndlessLevels.h"
#include "board/level/Level.h"
#include "engine/scene/Runtime.h"

namespace Game {

// Where the battle's level comes from. The shipped levels (1 to GameManager::MaxLevel, and any
// other the bundle "level" holds) are read from that bundle; the levels after them, as far as
// GameManager::LastLevel, and the daily puzzles are made by the level generator from its
// settings and pictures in the bundle "levelgen", exactly as facets-levels makes them. A made
// level is kept until it is played. A level can be made ahead, on a thread of its own where the
// build has threads, so that the battle finds it made; without threads (a browser page without
// shared memory) it is made in the preload or while the battle scene loads. A level that cannot
// be made is a shipped one instead, with a warning. A runtime service: made on first use on the
// main thread, gone with the run, which waits for its threads.
class LevelSource : public Engine::RuntimeService {
public:
    static constexpr const char* kBundle = "levelgen";
    static constexpr const char* kSettingsAsset = "generator";
    static constexpr const char* kPicturesAsset = "pictures";

    explicit LevelSource(Engine::Runtime&) {}
    ~LevelSource() override;

    static LevelSource& Current();

    // The level of that number, 1 to EndlessLevels::kLastLevel; none when a shipped level's
    // asset is missing or refused (the asset store or the reader says why).
    std::optional<Level> Numbered(int number);
    // The daily puzzle of a day (TimeTools' day numbers), named "daily_2026-12-22".
    std::optional<Level> Daily(int day);

    // Starts making the level (unless it is shipped, made or on its way) on a thread of its own;
    // without threads it is left to be made where it is asked for.
    void MakeAhead(int number);
    // The same, but without threads it is made now, on this thread: for a moment no one sees,
    // such as the preload. The day's puzzle likewise.
    void MakeDuringLoad(int number);
    void MakeDailyDuringLoad(int day);

    // The day's puzzle's name.
    static std::string DailyName(int day);
    // Whether the level of that number is made rather than shipped.
    static bool IsMade(int number);
    // Whether levels can be made: the generator's bundle is loaded. Making ahead waits for it.
    static bool CanMake();

private:
    // A made level by kind and number: (false, level) or (true, day).
    using Key = std::pair<bool, int>;
    using Made = std::optional<Level>;

    // Reads the generator's settings and pictures once; false (said once) without them.
    bool ReadInputs();
    std::shared_ptr<const EndlessLevels> Endless();
    std::shared_ptr<const DailyPuzzles> Dailies();
    // The work of making one level; any thread.
    static Made MakeLevel(const std::shared_ptr<const EndlessLevels>& endless,
                          const std::shared_ptr<const DailyPuzzles>& daily, Key key);
    // Starts (or runs at once, without threads or with now) the making of key.
    void Start(Key key, bool now);
    // The made level of key, waiting for it; a shipped level with a warning when it failed.
    Made Take(Key key);

    bool inputsRead_ = false;
    bool inputsOk_ = false;
    GeneratorSettings settings_;
    PictureLibrary pictures_;
    std::shared_ptr<const EndlessLevels> endless_;
    std::shared_ptr<const DailyPuzzles> daily_;
    std::mutex mutex_;
    std::map<Key, std::shared_future<Made>> made_;
};

}  // namespace Game
