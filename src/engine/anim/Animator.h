#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// Plays the states of a controller on its object: each layer is in one state whose clip it
// samples every frame in the animator phase (later layers over earlier ones). Playing a state
// shows the clip at the asked time in that same frame's animator phase; time then runs on with
// game time, the animator's speed and the state's speed. The state is kept while the object is
// inactive.
class Animator : public Component {
    ENGINE_COMPONENT(Animator, Component, "Engine.Animator")

public:
    // Asks Play to keep the time of a state that is already playing (and start others at 0).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    struct StateInfo {
        int shortNameHash = 0;
        float normalizedTime = 0.0f;
        float length = 0.0f;
        bool IsName(const std::string& name) const;
    };

    float speed = 1.0f;

    // The hash that names a state (CRC-32 of its name).
    static int StringToHash(const std::string& name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Starts every layer in its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Plays the state on the layer, or on the first layer that has it for layer -1, from the
    // normalised time (0 the start, 1 the end of its clip). An unknown state is a warning.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateHash) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Advances and applies the clips; the animator phase calls it.
    void Evaluate(float deltaSeconds);

    static void Reflect(TypeBuilder<Animator>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = -1;
        float time = 0.0f;
        bool fresh = true;
    };
    float ClipLength(int layer, int state) const;
    void Reset();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerState> layers_;
    const AnimatorController* initialisedFor_ = nullptr;
};

}  // namespace Engine
