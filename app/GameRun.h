#pragma once

#include <memory>

#include "CommandLine.h"
#include "engine/host/Host.h"
#include "framework/messaging/MessagingDelegate.h"

namespace Services {
class HouseAdSdk;
class HouseAdView;
class HouseStore;
class HouseStoreView;
}  // namespace Services

namespace App {

// One run of the game as the command line asks for it: the engine's host with the game's
// adverts, store, analytics, built-in player and win count. A run is started, stepped frame by
// frame until it is over and finished, which prints the summary line; Run does all three, a browser
// page steps it from its animation frames.
class GameRun {
public:
    explicit GameRun(const CommandLine& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Engine::Host& host() { return *host_; }
    bool headless() const { return options_.headless; }

    // Start, every frame, Finish; the executable's exit code.
    int Run();
    void Start();
    // One frame; false once the run is over.
    bool Frame();
    // Ends the run and prints its summary line to standard output.
    void Finish();

private:
    void PrintSummary() const;

    const CommandLine options_;
    std::unique_ptr<Engine::Host> host_;
    std::shared_ptr<Services::HouseAdView> adView_;
    std::shared_ptr<Services::HouseAdSdk> adSdk_;
    std::shared_ptr<Services::HouseStoreView> storeView_;
    std::shared_ptr<Services::HouseStore> store_;
    int wins_ = 0;
    TOOLS::MessagingDelegate countWins_;
    bool finished_ = false;
};

}  // namespace App
