#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "progress/StorageNotice.h"

namespace Game {

// Tells the player what the game manager has to say about keeping their progress
// (StorageNotice: it could not be read, or a save failed and why), in plain words in the
// player's language, on a strip at the top of the screen above everything else. Each notice
// shows for kShowSeconds of game time, or until the strip is tapped; the strip takes no touch
// but its own. The banner lives for the whole run from the end of the preload on, on an object
// of its own, and shows the notices one after the other as they come.
class StorageBanner : public Engine::Component {
    ENGINE_COMPONENT(StorageBanner, Engine::Component, "Game.StorageBanner")

public:
    static constexpr const char* kObjectName = "_StorageBanner";
    // The strip: a built-in template with a "Strip" and its "Message" text.
    static constexpr const char* kTemplate = "forms/StorageBanner";
    static constexpr float kShowSeconds = 6.0f;

    // The run's banner, made the first time.
    static Engine::Handle<StorageBanner> Create();
    // The string of the notice in the tables of both languages.
    static const char* KeyOf(StorageNotice notice);

    // The strip when one is up.
    Engine::Handle<Engine::GameObject> shown() const;
    void Hide();

    static void Reflect(Engine::TypeBuilder<StorageBanner>& t);

protected:
    void Update() override;

private:
    void Show(StorageNotice notice);

    Engine::Handle<Engine::GameObject> view_;
    double hideAt_ = 0.0;
    bool missingReported_ = false;
};

}  // namespace Game
