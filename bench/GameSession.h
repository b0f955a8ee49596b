#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/Host.h"

namespace Services {
class HouseAdSdk;
}

namespace Bench {

// The game as the executable runs it headless: its component types, the built content, the
// analytics log and the house adverts with their view, ticked every frame, on a host of its own,
// with a fresh data folder. Only the frame loop is the benchmark's: it steps the frames itself,
// 1/60 s of game time each, as the host's headless loop does.
class GameSession {
public:
    struct Options {
        std::string scene;         // where the preload goes when it is done; empty: the cover
        std::optional<int> level;  // the level to play in "BattleScene"
        std::string locale = "en_US";
    };

    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& runtime() { return host_->runtime(); }
    void Step(int frames = 1);
    // Steps until done() holds; false when it did not within the frames.
    bool StepUntil(const std::function<bool()>& done, int frames);

private:
    std::filesystem::path data_;
    std::unique_ptr<Engine::Host> host_;
    std::shared_ptr<Services::HouseAdSdk> ads_;
};

}  // namespace Bench
