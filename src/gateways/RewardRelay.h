#pragma once

#include <functional>
#include <mutex>

#include "engine/core/Handle.h"

namespace TOOLS {
class CallbackUpdater;
}

namespace Game {

// Hands work from the advertising SDK's thread to a screen's CallbackUpdater, which runs it on
// the main thread at its next frame. A reward can come long after its screen is gone: the
// screen closes the relay when it is destroyed, and from then on posted work is dropped. The
// lock keeps the updater alive for the length of a post.
class RewardRelay {
public:
    explicit RewardRelay(Engine::Handle<TOOLS::CallbackUpdater> target);

    // Any thread. False when the relay is closed (or had no updater) and the work was dropped.
    bool Post(std::function<void()> work);
    // Main thread, before the updater's object goes.
    void Close();

private:
    std::mutex lock_;
    Engine::Handle<TOOLS::CallbackUpdater> target_;
    bool open_ = true;
};

}  // namespace Game
