/*
 * Hands out levels that are either read from the shipped bundle or made by a generator, and lets
 * the making begin before a level is wanted. Start stores a future in made_ under a (daily,
 * number) key, finished at once or filled by a thread of its own. Take waits for that future,
 * removes it and turns to a shipped level when it holds none. The generators are built once, on
 * the main thread, from the settings and pictures that ReadInputs loads. The mutex guards made_
 * alone and, except in the destructor, is not held while a level is made or awaited.
 */
#include "board/LevelSource.h"

#include <fmt/format.h>

#include "board/LevelAsset.h"
#include "board/generator/GeneratorInput.h"
#include "board/level/LevelFile.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Threading.h"
#include "framework/assets/AssetBoundleManager.h"
#include "progress/DailyRecord.h"
#include "progress/GameManager.h"

namespace Game {
namespace {

// Day numbers start at 1, so day 1 is passed on as 0.
Engine::CivilDate DateOf(int day) {
    return Engine::CivilDate::FromDaysSince2000(day - 1);
}

}  // namespace

LevelSource::~LevelSource() {
    // The run ends only when the levels on their way are made: their threads read this
    // service's generator.
    std::lock_guard lock(mutex_);
    // Waiting with the mutex held cannot deadlock, because MakeLevel does not lock it. Unlike get,
    // wait does not rethrow what a thread threw, which matters in a destructor.
    for (auto& [key, made] : made_) {
        made.wait();
    }
}

LevelSource& LevelSource::Current() {
    return Engine::Runtime::Current().Service<LevelSource>();
}

std::string LevelSource::DailyName(int day) {
    return "daily_" + DailyRecord::DateOf(day);
}

bool LevelSource::ReadInputs() {
    if (inputsRead_) {
        return inputsOk_;
    }
    // Set before anything can fail, so that a refusal is remembered and logged once. A call before
    // the bundle is cached therefore settles the answer as false for good; the methods that make
    // levels ahead check CanMake first.
    inputsRead_ = true;
    const Engine::Handle<TOOLS::AssetBoundleManager> store =
        TOOLS::AssetBoundleManager::GetInstance();
    // Without the bundle the asset store would say so for each asset: this says it once.
    const auto settings =
        CanMake() ? store->LoadAsset<Engine::TextAsset>(kBundle, kSettingsAsset, false) : nullptr;
    const auto pictures =
        CanMake() ? store->LoadAsset<Engine::TextAsset>(kBundle, kPicturesAsset, false) : nullptr;
    if (!settings || !pictures) {
        Engine::Log::Error(fmt::format(
            "The level generator's settings and pictures are not in the bundle \"{}\"; levels "
            "after the shipped ones and the daily puzzles are shipped levels instead",
            kBundle));
        return false;
    }
    std::vector<std::string> problems;
    // The pictures are read against the settings, so they are skipped when the settings are
    // refused. A single problem from either refuses both.
    if (GeneratorInput::ReadSettings(settings->text(), kSettingsAsset, settings_, problems)) {
        pictures_ =
            GeneratorInput::ReadPictures(pictures->text(), kPicturesAsset, settings_, problems);
    }
    if (!problems.empty()) {
        Engine::Log::Error(fmt::format(
            "The level generator's input in the bundle \"{}\" is refused ({}); levels after the "
            "shipped ones and the daily puzzles are shipped levels instead",
            kBundle, problems.front()));
        return false;
    }
    inputsOk_ = true;
    return true;
}

std::shared_ptr<const EndlessLevels> LevelSource::Endless() {
    if (!endless_ && ReadInputs()) {
        // The last shipped levels' pictures, so that the first made ones show others.
        const int first = settings_.levels + 1;
        const std::shared_ptr<Engine::AssetBundle> shipped =
            TOOLS::AssetBoundleManager::GetInstance()->CachedBundle(LevelAsset::kBundle);
        std::vector<int> tail;
        // With settings_.levels at 200 and a tail of 3, this visits 198, 199 and 200. A number
        // below 1 or not in the bundle is left out; one that is there but does not load keeps its
        // place as -1.
        for (int n = first - EndlessLevels::ShippedTail(settings_); n < first; ++n) {
            if (n < 1 || !shipped || !shipped->Contains(LevelFile::AssetName(n))) {
                continue;
            }
            const std::optional<Level> level = LevelAsset::Load(n);
            tail.push_back(level ? pictures_.Find(level->boardCells) : -1);
        }
        endless_ = std::make_shared<const EndlessLevels>(settings_, pictures_, tail);
    }
    return endless_;
}

std::shared_ptr<const DailyPuzzles> LevelSource::Dailies() {
    if (!daily_ && ReadInputs()) {
        daily_ = std::make_shared<const DailyPuzzles>(settings_, pictures_);
    }
    return daily_;
}

// Works from its arguments and touches no member, which lets it run on any thread. A null
// generator and a failed making both come out as none, which Take handles.
LevelSource::Made LevelSource::MakeLevel(const std::shared_ptr<const EndlessLevels>& endless,
                                         const std::shared_ptr<const DailyPuzzles>& daily,
                                         Key key) {
    std::optional<GeneratedLevel> made;
    if (key.first && daily) {
        made = daily->Make(DateOf(key.second));
    } else if (!key.first && endless) {
        made = endless->Make(key.second);
    }
    if (!made) {
        return std::nullopt;
    }
    made->level.name = key.first ? DailyName(key.second) : LevelFile::AssetName(key.second);
    return std::move(made->level);
}

void LevelSource::Start(Key key, bool now) {
    {
        std::lock_guard lock(mutex_);
        // A level still on its way counts too: Take's own call to Start returns here and then
        // waits for the running thread instead of making the level twice.
        if (made_.count(key) > 0) {
            return;
        }
    }
    // The generator is set up here, on the main thread: it reads the asset store.
    std::shared_ptr<const EndlessLevels> endless = key.first ? nullptr : Endless();
    // Only the generator for this kind of key is set up. It is null when the inputs were refused,
    // and the stored future then holds none.
    std::shared_ptr<const DailyPuzzles> daily = key.first ? Dailies() : nullptr;
    std::shared_future<Made> made;
    if (now || !Engine::kThreadsAvailable) {
        // A promise already fulfilled gives the same type of future as a thread does, so Take need
        // not tell the two apart.
        std::promise<Made> done;
        done.set_value(MakeLevel(endless, daily, key));
        made = done.get_future().share();
    } else {
        // The policy is named because the default one may put the work off until get is called.
        // std::async copies the shared pointers, so the thread holds its own share of the
        // generator.
        made = std::async(std::launch::async, MakeLevel, endless, daily, key).share();
    }
    std::lock_guard lock(mutex_);
    made_.emplace(key, std::move(made));
}

LevelSource::Made LevelSource::Take(Key key) {
    Start(key, true);
    std::shared_future<Made> made;
    {
        std::lock_guard lock(mutex_);
        // The shared future is copied out so that the wait below runs without the lock.
        made = made_.at(key);
    }
    Made level = made.get();
    {
        // Taken levels are not kept: a level played again is made again, the same.
        std::lock_guard lock(mutex_);
        made_.erase(key);
    }
    if (level) {
        return level;
    }
    // Without a made level the game still goes on, with a shipped one about as hard: a
    // number's own place in the cycle of shipped levels, a day's weekday from level 20 on
    // Monday to level 150 on Sunday.
    const int count = std::max(1, GameManager::GetInstance()->MaxLevel);
    // Weekday 3 gives 20 + 3 * 130 / 6 = 85. With 60 shipped levels that becomes (85 - 1) % 60 + 1
    // = 25, and 60 itself stays 60. The count is at least 1, so the remainder is always defined.
    const int wanted = key.first ? 20 + DateOf(key.second).Weekday() * 130 / 6 : key.second;
    const int instead = (std::max(wanted, 1) - 1) % count + 1;
    const std::string name = key.first ? DailyName(key.second) : LevelFile::AssetName(key.second);
    Engine::Log::Warning(
        fmt::format("{} could not be made; level {} is played instead", name, instead));
    level = LevelAsset::Load(instead);
    if (level) {
        level->name = name;
    }
    return level;
}

// A made level lies above MaxLevel and not above LastLevel, and the shipped bundle does not hold
// it. While that bundle is not cached, a number in this range counts as made.
bool LevelSource::IsMade(int number) {
    const Engine::Handle<GameManager> game = GameManager::GetInstance();
    if (number <= game->MaxLevel || number > game->LastLevel) {
        return false;
    }
    const std::shared_ptr<Engine::AssetBundle> shipped =
        TOOLS::AssetBoundleManager::GetInstance()->CachedBundle(LevelAsset::kBundle);
    return !shipped || !shipped->Contains(LevelFile::AssetName(number));
}

bool LevelSource::CanMake() {
    return TOOLS::AssetBoundleManager::GetInstance()->IsBundleCached(kBundle);
}

std::optional<Level> LevelSource::Numbered(int number) {
    if (!IsMade(number)) {
        return LevelAsset::Load(number);
    }
    return Take({false, number});
}

std::optional<Level> LevelSource::Daily(int day) {
    return Take({true, day});
}

void LevelSource::MakeAhead(int number) {
    // Without threads, Start would make the level right here and hold up the caller, so nothing is
    // done.
    if (Engine::kThreadsAvailable && CanMake() && IsMade(number)) {
        Start({false, number}, false);
    }
}

void LevelSource::MakeDuringLoad(int number) {
    if (CanMake() && IsMade(number)) {
        Start({false, number}, false);
    }
}

void LevelSource::MakeDailyDuringLoad(int day) {
    // CanMake comes first here as well, so that Start cannot make ReadInputs settle on a refusal
    // too early.
    if (CanMake() && day >= 1) {
        Start({true, day}, false);
    }
}

}  // namespace Game
